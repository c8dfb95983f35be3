#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace veskarod::xp_tool {

// Code page 437 as the game shows it: glyph forms in the control positions
// 0x01..0x1F, ASCII from 0x20 to 0x7E, the code page's own characters above.
// 0x7F is listed as the house sign so that a source may name it; code 0 has no
// character a source could name.
extern const std::array<char32_t, 256> cp437_to_unicode;

// The code page 437 code that shows the given character, if the code page has
// one. U+007F also maps to 0x7F.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

}  // namespace veskarod::xp_tool
