// Lays out the 256 glyphs of the tileset image in code page 437 order.
#pragma once

#include "font_glyphs.h"
#include "png_writer.h"

namespace veskarod::tileset {

inline constexpr int kSheetColumns = 16;
inline constexpr int kSheetRows = 16;
inline constexpr int kGlyphCount = kSheetColumns * kSheetRows;

// The character drawn at code page 437 position `code`: the glyph forms of
// the control positions, U+2302 for 0x7F, and 0 (blank) for position 0.
char32_t cp437_glyph(int code);

// White glyphs whose alpha is their coverage, on a transparent sheet: the
// renderer tints the white with a cell's foreground and lets its background
// show through everywhere else.
RgbaImage build_sheet(const FontGlyphs& font);

}  // namespace veskarod::tileset
