// The glyphs that must line up with their neighbours pixel for pixel (box
// drawing, blocks, shades and the halves of the tall integral) are drawn here
// rather than taken from a font.
#pragma once

#include <optional>

#include "glyph_mask.h"

namespace veskarod::tileset {

// The glyph for code page 437 position `code`, or nothing if `code` is not
// one of the drawn glyphs (0xB0..0xDF, 0xF4, 0xF5).
std::optional<GlyphMask> drawn_glyph(int code);

}  // namespace veskarod::tileset
