#pragma once

#include <cstdint>

#include "world/colours.h"

namespace veskarod {

// The look of one console cell: a Unicode code point and two colours.
struct graphic_dt {
  std::int32_t ch = 32;
  Rgb8 fg{255, 255, 255};
  Rgb8 bg{0, 0, 0};
  friend constexpr bool operator==(const graphic_dt&, const graphic_dt&) = default;
};

// One cell of the map's ground. A plain value: grids of them are copied whole.
struct tile_dt {
  bool walkable = true;
  bool transparent = true;
  bool wearable = true;
  bool diggable = true;
  bool dug = false;
  double wear = 1.0;
  graphic_dt graphic{};
  Rgb8 original_bg{};
  std::int32_t cost = 0;
  friend constexpr bool operator==(const tile_dt&, const tile_dt&) = default;
};

struct GraphicSpec {
  std::int32_t ch;
  Colour fg;
  Colour bg;
};

struct NewTileArgs {
  bool walkable;
  bool transparent;
  GraphicSpec graphic;
  bool wearable;
  bool diggable;
  bool dug;
  std::int32_t cost;
};

// Builds a record with wear 1 and original_bg taken from the graphic.
constexpr tile_dt new_tile(const NewTileArgs& a) {
  const graphic_dt graphic{a.graphic.ch, to_rgb8(a.graphic.fg), to_rgb8(a.graphic.bg)};
  return tile_dt{a.walkable, a.transparent, a.wearable, a.diggable, a.dug,
                 1.0,        graphic,       graphic.bg, a.cost};
}

// The default cell: walkable grass-green ground, untouched.
inline constexpr tile_dt floor = new_tile({.walkable = true,
                                           .transparent = true,
                                           .graphic = {32, WHITE, GRASS_GREEN},
                                           .wearable = true,
                                           .diggable = true,
                                           .dug = false,
                                           .cost = 0});

}  // namespace veskarod
