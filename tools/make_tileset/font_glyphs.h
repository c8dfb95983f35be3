// Renders glyphs of TrueType fonts into 12 x 12 coverage masks with FreeType.
#pragma once

#include <memory>
#include <string>

#include "glyph_mask.h"

namespace veskarod::tileset {

struct FontSettings {
  int pixel_size = 11;  // em size in pixels
  int baseline = 9;     // rows of the cell above the text baseline
  double widen = 1.3;   // horizontal stretch of text, to fill more of the square cell
};

// How a glyph sits in its cell.
enum class GlyphStyle {
  // Letters, digits and punctuation: from the monospaced text font, widened,
  // standing on the common baseline at their place in the advance.
  text,
  // Pictures (faces, suits, arrows): from the symbol font, true to their
  // proportions and centred in the cell.
  symbol,
};

class FontGlyphs {
 public:
  // Throws std::runtime_error if a font cannot be read. The symbol font also
  // serves for text characters that the text font lacks.
  FontGlyphs(const std::string& text_font, const std::string& symbol_font, FontSettings settings);
  ~FontGlyphs();
  FontGlyphs(const FontGlyphs&) = delete;
  FontGlyphs& operator=(const FontGlyphs&) = delete;

  // The glyph of `code_point`; one that would stick out of the cell is moved
  // in, or drawn smaller if it is too big. Throws if neither font has it.
  [[nodiscard]] GlyphMask render(char32_t code_point, GlyphStyle style) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace veskarod::tileset
