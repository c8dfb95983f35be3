#pragma once

#include <cstdint>

namespace veskarod {

// A colour as the palette and entities hold it: plain integers per channel.
struct Colour {
  int r = 0;
  int g = 0;
  int b = 0;
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// A colour as cell records store it: three unsigned 8-bit channels.
struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb8&, const Rgb8&) = default;
  constexpr operator Colour() const { return Colour{r, g, b}; }
};

// Narrows a colour whose channels are known to lie in 0..255.
constexpr Rgb8 to_rgb8(const Colour& c) {
  return Rgb8{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
              static_cast<std::uint8_t>(c.b)};
}

inline constexpr Colour GRASS_GREEN{17, 41, 6};
inline constexpr Colour DARK_GREEN{40, 50, 6};
inline constexpr Colour LIGHT_HEDGE{30, 40, 0};
inline constexpr Colour DARK_HEDGE{20, 30, 0};
inline constexpr Colour DRY_MUD_BROWN{102, 82, 51};
inline constexpr Colour DRY_MUD_BROWN_B{75, 65, 35};
inline constexpr Colour WET_MUD_BROWN{39, 27, 10};
inline constexpr Colour CROP_LIGHT{100, 84, 15};
inline constexpr Colour CROP_DARK{72, 64, 12};
inline constexpr Colour RED{255, 0, 0};
inline constexpr Colour GREEN{0, 255, 0};
inline constexpr Colour BLUE{0, 0, 255};
inline constexpr Colour BLACK{0, 0, 0};
inline constexpr Colour WHITE{255, 255, 255};
inline constexpr Colour GREY{128, 128, 128};
inline constexpr Colour DARK_GREY{96, 96, 96};
inline constexpr Colour LIGHT_WATER{0, 108, 217};
inline constexpr Colour DARK_WATER{3, 72, 143};
inline constexpr Colour WALL_BG = DARK_GREY;
inline constexpr Colour WALL_FG = DARK_GREEN;

// Per channel colour1 + t * (colour2 - colour1), with a signed difference,
// truncated toward zero. Not clamped: callers pass t within [0, 1].
Colour colour_lerp(const Colour& colour1, const Colour& colour2, double t);

}  // namespace veskarod
