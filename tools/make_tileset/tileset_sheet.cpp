#include "tileset_sheet.h"

#include <libtcod/tileset.h>

#include "drawn_glyphs.h"

namespace veskarod::tileset {

char32_t cp437_glyph(int code) {
  // libtcod's table keeps 0x7F as U+007F, which no font draws; the code page's
  // glyph there is the house sign.
  if (code == 0x7F) return U'\u2302';
  return static_cast<char32_t>(TCOD_CHARMAP_CP437[code]);
}

RgbaImage build_sheet(const FontGlyphs& font) {
  RgbaImage sheet{kSheetColumns * kGlyphSize, kSheetRows * kGlyphSize, {}};
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height) * 4U, 0);
  for (int code = 0; code < kGlyphCount; ++code) {
    const std::optional<GlyphMask> drawn = drawn_glyph(code);
    GlyphMask glyph;
    if (drawn) {
      glyph = *drawn;
    } else if (code != 0) {
      // The control positions and 0x7F hold pictures rather than text.
      const bool picture = code < 0x20 || code == 0x7F;
      glyph = font.render(cp437_glyph(code), picture ? GlyphStyle::symbol : GlyphStyle::text);
    }
    const int left = (code % kSheetColumns) * kGlyphSize;
    const int top = (code / kSheetColumns) * kGlyphSize;
    for (int y = 0; y < kGlyphSize; ++y) {
      for (int x = 0; x < kGlyphSize; ++x) {
        const auto pixel = static_cast<std::size_t>(((top + y) * sheet.width + left + x) * 4);
        sheet.rgba[pixel] = 255;
        sheet.rgba[pixel + 1] = 255;
        sheet.rgba[pixel + 2] = 255;
        sheet.rgba[pixel + 3] = glyph.at(x, y);
      }
    }
  }
  return sheet;
}

}  // namespace veskarod::tileset
