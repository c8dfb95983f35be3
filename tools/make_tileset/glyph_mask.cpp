/*
 * Fills a half-open rectangle of the mask, clamping its bounds so that set never indexes outside
 * the cell.
 */
#include "glyph_mask.h"

#include <algorithm>

namespace veskarod::tileset {

void GlyphMask::fill(int x0, int y0, int x1, int y1, std::uint8_t value) {
  for (int y = std::max(y0, 0); y < std::min(y1, kGlyphSize); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, kGlyphSize); ++x) {
      set(x, y, value);
    }
  }
}

}  // namespace veskarod::tileset
