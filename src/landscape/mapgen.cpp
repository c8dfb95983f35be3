/*
 * Dresses a map in passes that each write over the last: flat grass, smooth shading, scattered
 * patches, then the painted quarters, after which backgrounds are saved and the clue givers
 * spawned. The passes share the tile graphics as their only working state, so their order decides
 * what shows. Colour blends draw from random_source while the noise has its own generator, so the
 * noise seed alone does not fix the colours.
 */
#include "landscape/mapgen.h"

#include <libtcod/mersenne.h>
#include <libtcod/noise.h>

#include <algorithm>
#include <new>
#include <random>

#include "images/file_io.h"
#include "images/layer_check.h"
#include "platform/random_source.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {

namespace {

constexpr float smooth_noise_scale = 0.05f;
constexpr float noise_threshold = 0.9f;
constexpr std::int32_t crop_and_water_glyph = 0x00F2;  // ò
constexpr std::int32_t space = 32;
constexpr std::size_t painted_layers = 3;

// The passes share this walk, so they agree on the column-by-column order. Swapping the loops
// would hand each random draw to a different tile.
template <typename Visit>
void for_each_tile(GameMap& landscape, Visit visit) {
  for (int x = 0; x < landscape.width; ++x) {
    for (int y = 0; y < landscape.height; ++y) {
      visit(x, y, landscape.tile(x, y));
    }
  }
}

// Takes exactly one draw per call, even when both colours are equal, which keeps the later draws
// in step.
Colour random_blend(const Colour& start_colour, const Colour& end_colour) {
  const double t = random_source::uniform();
  return colour_lerp(start_colour, end_colour, t);
}

// The quarter's image, checked to hold the three layers the overlay reads.
XpImage load_quarter(const std::string& path) {
  XpImage image = load_xp_file(path);
  require_layers(
      image, path, painted_layers, painted_grid_width, painted_grid_height,
      [](std::size_t n, const XpLayer* layer) -> std::string {
        // A null layer means that the image has too few layers, and n is then their count;
        // otherwise n is the number of the layer that is too small.
        if (layer == nullptr) {
          return "has " + std::to_string(n) + (n == 1 ? " layer" : " layers") +
                 ", a painted quarter needs " + std::to_string(painted_layers);
        }
        return "layer " + std::to_string(n) + " is " + std::to_string(layer->width) + " x " +
               std::to_string(layer->height) + " cells, a painted quarter needs at least " +
               std::to_string(painted_grid_width) + " x " + std::to_string(painted_grid_height);
      });
  return image;
}

// Layer 2's letters; each sets only the fields its feature changes, in an
// order that fixes the order of the random draws.
void apply_marker(GameMap& landscape, Point point, std::int32_t marker) {
  tile_dt& tile = landscape.tile(point.x, point.y);
  switch (marker) {
    case 'r':  // path
      colour_point_fg(landscape, point, DRY_MUD_BROWN, DRY_MUD_BROWN_B);
      break;
    case 'h':  // hedge
      colour_point_bg(landscape, point, LIGHT_HEDGE, DARK_HEDGE);
      // Markers only ever clear this flag. Paths, grass and crops leave it as the map had it.
      tile.walkable = false;
      break;
    case 'g':  // grass
      colour_point_bg(landscape, point, GRASS_GREEN, DARK_GREEN);
      break;
    case 'c':  // crop
      tile.graphic.ch = crop_and_water_glyph;
      colour_point_fg(landscape, point, CROP_LIGHT, CROP_DARK);
      colour_point_bg(landscape, point, CROP_LIGHT, CROP_DARK);
      break;
    case 'b':  // wall; the foreground blend still takes its draw
      tile.walkable = false;
      colour_point_fg(landscape, point, BLACK, BLACK);
      colour_point_bg(landscape, point, WALL_BG, GREY);
      break;
    case 'w':  // water
      tile.walkable = false;
      tile.graphic.ch = crop_and_water_glyph;
      colour_point_fg(landscape, point, LIGHT_WATER, DARK_WATER);
      colour_point_bg(landscape, point, LIGHT_WATER, DARK_WATER);
      break;
    default:
      break;
  }
}

void paint_quarter(GameMap& landscape, const XpImage& image, int qx, int qy) {
  const XpLayer& look = image.layer_data[0];
  const XpLayer& buried = image.layer_data[1];
  const XpLayer& markers = image.layer_data[2];
  for (std::uint32_t w = 0; w < painted_grid_width; ++w) {
    for (std::uint32_t h = 0; h < painted_grid_height; ++h) {
      // The quarter's place shifts its cells: qx = 1, qy = 0 with w = 5, h = 10 gives tile (105,
      // 10). The four quarters together reach tile (199, 149).
      const Point point{qx * painted_grid_width + static_cast<int>(w),
                        qy * painted_grid_height + static_cast<int>(h)};
      const graphic_dt& painted = look.cell(w, h);
      // A space is a hole in the painting: the tile keeps its noise colours and grass.
      if (painted.ch != space) {
        landscape.tile(point.x, point.y).graphic = painted;
      }
      const std::int32_t glyph = buried.cell(w, h).ch;
      if (glyph != space) {
        landscape.artefact_tile(point.x, point.y) = glyph;
      }
      // Comes after the painted graphic, so a marker's colours and glyph win over the image's. It
      // applies even where the first layer is a space.
      apply_marker(landscape, point, markers.cell(w, h).ch);
    }
  }
}

// Holds a reference, not a copy, so the prototype must outlive the placement.
struct CluePlacement {
  const Touchable& prototype;
  Point at;
};

}  // namespace

TurbulenceNoise::TurbulenceNoise(std::optional<std::uint32_t> seed) {
  // libtcod's own unseeded generator takes its seed from the clock, so two
  // runs started within a second would share a field.
  if (!seed) {
    std::random_device device;
    seed = device();
  }
  random_ = TCOD_random_new_from_seed(TCOD_RNG_MT, *seed);
  if (random_ == nullptr) {
    throw std::bad_alloc();
  }
  // The noise keeps using random_ after this call, so the generator has to live as long as the
  // noise does.
  noise_ = TCOD_noise_new(2, 0.5f, 5.0f, random_);
  if (noise_ == nullptr) {
    // A constructor that throws gets no destructor call, so the generator must be freed here by
    // hand.
    TCOD_random_delete(random_);
    throw std::bad_alloc();
  }
}

TurbulenceNoise::~TurbulenceNoise() {
  // Reverse order of creation: the noise refers to the generator and goes first.
  TCOD_noise_delete(noise_);
  TCOD_random_delete(random_);
}

float TurbulenceNoise::operator()(float x, float y) const {
  const float point[2] = {x, y};
  return TCOD_noise_get_turbulence_ex(noise_, point, 2.0f, TCOD_NOISE_PERLIN);
}

void generate_landscape(GameMap& landscape, const std::string& app_path,
                        std::optional<std::uint32_t> noise_seed) {
  clear_landscape(landscape, GRASS_GREEN, DARK_GREEN);
  const TurbulenceNoise generator(noise_seed);
  // std::function needs a copyable target and TurbulenceNoise cannot be copied, so a lambda refers
  // to it. The reference holds because both are locals of this function.
  const NoiseSample noise = [&generator](float x, float y) { return generator(x, y); };
  add_smooth_noise_to_landscape(landscape, noise, smooth_noise_scale, DARK_GREEN);
  add_noise_to_landscape(landscape, noise, noise_threshold, GRASS_GREEN, DARK_GREEN);
  add_painted_tiles(landscape, app_path);
  // Must follow the last pass that changes backgrounds, or the saved colours would lack the
  // painted quarters.
  save_original_colours(landscape);

  namespace catalogue = entity_factories;
  const CluePlacement clue_givers[] = {{catalogue::clue_giver_1, {40, 20}},
                                       {catalogue::clue_giver_2, {30, 42}},
                                       {catalogue::clue_giver_3, {49, 54}},
                                       {catalogue::clue_giver_4, {63, 19}},
                                       {catalogue::clue_giver_5, {74, 21}}};
  for (const CluePlacement& giver : clue_givers) {
    giver.prototype.spawn(landscape, giver.at.x, giver.at.y);
  }
}

void clear_landscape(GameMap& landscape, const Colour& bg_colour, const Colour& fg_colour) {
  for_each_tile(landscape, [&](int, int, tile_dt& tile) {
    tile.graphic.bg = to_rgb8(bg_colour);
    tile.graphic.ch = grass_glyph;
    tile.graphic.fg = to_rgb8(random_blend(bg_colour, fg_colour));
  });
}

void add_smooth_noise_to_landscape(GameMap& landscape, const NoiseSample& noise, float scale,
                                   const Colour& end_colour) {
  for_each_tile(landscape, [&](int x, int y, tile_dt& tile) {
    // At the scale of 0.05, 20 tiles span one unit of noise, which makes broad, soft patches.
    const float sample = noise(static_cast<float>(x) * scale, static_cast<float>(y) * scale);
    // Blends from the background already there: a sample of 0.6 goes halfway to the end colour,
    // and 1.2 would reach it.
    tile.graphic.bg = to_rgb8(colour_lerp(tile.graphic.bg, end_colour, sample / 1.2));
  });
}

void add_noise_to_landscape(GameMap& landscape, const NoiseSample& noise, float threshold,
                            const Colour& start_colour, const Colour& end_colour) {
  for_each_tile(landscape, [&](int x, int y, tile_dt& tile) {
    const float sample = noise(static_cast<float>(x), static_cast<float>(y));
    // Written as a negation so that a NaN sample is skipped as well. Skipped tiles take no draw,
    // so the noise decides how many draws this pass uses.
    if (!(sample > threshold)) {
      return;
    }
    const double r1 = random_source::uniform();
    // At least halfway to the end colour: a draw of 0.3 counts as 0.5, one of 0.7 stays.
    const Colour colour = colour_lerp(start_colour, end_colour, std::max(0.5, r1));
    tile.graphic.ch = grass_glyph;
    tile.graphic.bg = to_rgb8(colour);
    const double r2 = random_source::uniform();
    // Starts from the new background and goes at least 80% of the way on, so the glyph is never
    // closer to the start colour than its background.
    tile.graphic.fg = to_rgb8(colour_lerp(colour, end_colour, std::max(0.8, r2)));
  });
}

void add_painted_tiles(GameMap& landscape, const std::string& app_path) {
  for (int qy = 0; qy < 2; ++qy) {
    for (int qx = 0; qx < 2; ++qx) {
      // Matches the order of painted_grids: qx = 0, qy = 1 gives 2, the bottom-left quarter.
      const std::size_t n = static_cast<std::size_t>(qy * 2 + qx);
      const std::string path = app_path + std::string(painted_grids[n]);
      // Quarters are optional: an absent one leaves its tiles to the noise.
      if (!is_regular_file(path)) {
        continue;
      }
      paint_quarter(landscape, load_quarter(path), qx, qy);
    }
  }
}

void save_original_colours(GameMap& landscape) {
  for_each_tile(landscape, [](int, int, tile_dt& tile) { tile.original_bg = tile.graphic.bg; });
}

void colour_point_fg(GameMap& landscape, Point point, const Colour& start_colour,
                     const Colour& end_colour) {
  landscape.tile(point.x, point.y).graphic.fg = to_rgb8(random_blend(start_colour, end_colour));
}

void colour_point_bg(GameMap& landscape, Point point, const Colour& start_colour,
                     const Colour& end_colour) {
  landscape.tile(point.x, point.y).graphic.bg = to_rgb8(random_blend(start_colour, end_colour));
}

}  // namespace veskarod
