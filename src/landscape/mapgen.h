#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "world/colours.h"
#include "world/utility.h"

struct TCOD_Noise;
struct TCOD_Random;

namespace veskarod {

class GameMap;

// The painted quarters, top-left, top-right, bottom-left, bottom-right;
// relative to the application directory.
inline constexpr std::array<std::string_view, 4> painted_grids{
    "/data/gridTL.xp", "/data/gridTR.xp", "/data/gridBL.xp", "/data/gridBR.xp"};
inline constexpr int painted_grid_width = 100;
inline constexpr int painted_grid_height = 75;

// U+2591 LIGHT SHADE, the grass.
inline constexpr std::int32_t grass_glyph = 0x2591;

// A noise value at a point of the plane. The passes take any such function,
// so they can be driven by fixed samples as well as by the generator.
using NoiseSample = std::function<float(float x, float y)>;

// libtcod's 2D Perlin noise sampled as turbulence (hurst 0.5, lacunarity
// 5.0, 2 octaves), with the seed given, or else one that differs from run
// to run.
class TurbulenceNoise {
 public:
  explicit TurbulenceNoise(std::optional<std::uint32_t> seed = std::nullopt);
  ~TurbulenceNoise();
  TurbulenceNoise(const TurbulenceNoise&) = delete;
  TurbulenceNoise& operator=(const TurbulenceNoise&) = delete;

  float operator()(float x, float y) const;

 private:
  TCOD_Random* random_;
  TCOD_Noise* noise_;
};

// Dresses the fresh map: grass, noise shading, the painted quarters found
// under `app_path`, original backgrounds, and the five clue givers. The noise
// takes `noise_seed` where one is given (a seeded colony), else a seed of its
// own (the game, whose every run differs). Throws an error naming the file
// for a bad quarter.
void generate_landscape(GameMap& landscape, const std::string& app_path,
                        std::optional<std::uint32_t> noise_seed = std::nullopt);

// The steps, in pipeline order. Tiles are visited column by column (x outer,
// y inner), which fixes which random draw goes to which tile.
void clear_landscape(GameMap& landscape, const Colour& bg_colour, const Colour& fg_colour);
void add_smooth_noise_to_landscape(GameMap& landscape, const NoiseSample& noise, float scale,
                                   const Colour& end_colour);
void add_noise_to_landscape(GameMap& landscape, const NoiseSample& noise, float threshold,
                            const Colour& start_colour, const Colour& end_colour);
// Reads the quarters under `app_path`.
void add_painted_tiles(GameMap& landscape, const std::string& app_path);
void save_original_colours(GameMap& landscape);

// Blend one tile's foreground or background between two colours by a fresh draw.
void colour_point_fg(GameMap& landscape, Point point, const Colour& start_colour,
                     const Colour& end_colour);
void colour_point_bg(GameMap& landscape, Point point, const Colour& start_colour,
                     const Colour& end_colour);

}  // namespace veskarod
