/*
 * Checks how the map's landscape is made: the grass base, two noise passes, painted quarter images
 * and finally the whole pipeline as an engine runs it. Most tests call one step on a bare map and
 * compare tiles with a copy taken beforehand. Where colours are random, the test seeds the random
 * source, notes the coming draws, seeds it again and works out the expected colour from those
 * draws. The number and order of draws are therefore part of what is tested, and an extra draw in
 * a step shifts the colours after it.
 */
#include "landscape/mapgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/scratch_app_dir.h"
#include "common/xp_test_helpers.h"
#include "images/file_io.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {
namespace {

// Tiles are stored row by row, at y * W + x, while the passes visit them column by column, as
// visit number x * H + y. The sides differ, so mixing up the two indices shows.
constexpr int W = 200;
constexpr int H = 150;

// The draws the random source will give after seeding it with `seed`.
std::vector<double> draws_after_seed(std::uint64_t seed, std::size_t count) {
  random_source::seed(seed);
  std::vector<double> out(count);
  for (double& r : out) {
    r = random_source::uniform();
  }
  // Seeding again rewinds the source, so the code under test receives the draws just noted.
  // Nothing may draw between this call and the step being tested.
  random_source::seed(seed);
  return out;
}

// Blends first and converts to 8 bits only at the end, so the expected values are rounded once.
Rgb8 lerp8(const Colour& a, const Colour& b, double t) { return to_rgb8(colour_lerp(a, b, t)); }

// Both ends count, and they may come in either order.
bool between(int value, int a, int b) { return std::min(a, b) <= value && value <= std::max(a, b); }

TEST(MapgenBase, GrassBaseTakesOneDrawPerTileColumnByColumn) {
  GameMap map(nullptr, W, H);
  const std::vector<double> r = draws_after_seed(11, static_cast<std::size_t>(W * H));
  clear_landscape(map, GRASS_GREEN, DARK_GREEN);
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      const graphic_dt& g = map.tile(x, y).graphic;
      ASSERT_EQ(g.ch, 0x2591);
      ASSERT_EQ(g.bg, to_rgb8(GRASS_GREEN));
      // Tile (2, 5), for example, uses draw 2 * 150 + 5 = 305.
      const double draw = r[static_cast<std::size_t>(x * H + y)];
      ASSERT_EQ(g.fg, lerp8(GRASS_GREEN, DARK_GREEN, draw)) << x << "," << y;
      // The limits are the channels of the two greens, so this also catches a blend that
      // overshoots either end.
      ASSERT_TRUE(between(g.fg.r, 17, 40) && between(g.fg.g, 41, 50) && g.fg.b == 6);
    }
  }
}

TEST(MapgenNoise, SmoothPassScalesCoordinatesAndBlendsBySampleOver1_2) {
  GameMap map(nullptr, W, H);
  clear_landscape(map, GRASS_GREEN, DARK_GREEN);
  const std::vector<tile_dt> before = map.tiles;
  std::vector<std::pair<float, float>> asked;
  // Zero on even columns, 0.6 on odd ones.
  const NoiseSample sample = [&](float x, float y) {
    asked.emplace_back(x, y);
    // The column is worked out from the call count, not from x, so the fake relies on the
    // column-by-column visits. Call 759 is tile (5, 9): 759 / 150 is 5, an odd column, and gives
    // 0.6.
    return static_cast<int>(asked.size() - 1) / H % 2 == 0 ? 0.0f : 0.6f;
  };
  add_smooth_noise_to_landscape(map, sample, 0.05f, DARK_GREEN);
  ASSERT_EQ(asked.size(), static_cast<std::size_t>(W * H));
  // Call 7 * 150 + 3 = 1053 belongs to tile (7, 3), whose coordinates must arrive multiplied by
  // 0.05.
  EXPECT_EQ(asked[static_cast<std::size_t>(7 * H + 3)],
            (std::pair<float, float>{7.0f * 0.05f, 3.0f * 0.05f}));
  // A sample of zero blends by nothing and leaves the tile as it was.
  EXPECT_EQ(map.tile(4, 9).graphic, before[static_cast<std::size_t>(9 * W + 4)].graphic);
  // The sample 0.6 over 1.2 is 0.5, halfway to DARK_GREEN. Only the background moves; the next
  // check holds the foreground to its old value.
  EXPECT_EQ(map.tile(5, 9).graphic.bg, lerp8(GRASS_GREEN, DARK_GREEN, 0.6f / 1.2));
  EXPECT_EQ(map.tile(5, 9).graphic.fg, before[static_cast<std::size_t>(9 * W + 5)].graphic.fg);
}

struct ThresholdCase {
  float sample;
  bool changes;
};

class MapgenThreshold : public testing::TestWithParam<ThresholdCase> {};

TEST_P(MapgenThreshold, OnlySamplesAboveTheThresholdRepaint) {
  GameMap map(nullptr, W, H);
  // A distinct look, so a repaint of the glyph shows too.
  for (tile_dt& t : map.tiles) {
    t.graphic = graphic_dt{'.', Rgb8{1, 2, 3}, Rgb8{4, 5, 6}};
  }
  const std::vector<tile_dt> before = map.tiles;
  std::vector<std::pair<float, float>> asked;
  const float value = GetParam().sample;
  // Only tile (3, 4) gets the sample under test; the rest lie far below.
  const NoiseSample sample = [&](float x, float y) {
    asked.emplace_back(x, y);
    // Comparing floats exactly works because this pass hands over the tile's whole-numbered
    // coordinates unscaled.
    return x == 3.0f && y == 4.0f ? value : 0.1f;
  };
  // Two draws are for the one tile that may be repainted; the third shows where the source stands
  // afterwards.
  const std::vector<double> r = draws_after_seed(5, 3);
  add_noise_to_landscape(map, sample, 0.9f, GRASS_GREEN, DARK_GREEN);
  EXPECT_EQ(asked[static_cast<std::size_t>(3 * H + 4)], (std::pair<float, float>{3.0f, 4.0f}));
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      if (x != 3 || y != 4) {
        ASSERT_EQ(map.tile(x, y), before[static_cast<std::size_t>(y * W + x)]) << x << "," << y;
      }
    }
  }
  const graphic_dt& g = map.tile(3, 4).graphic;
  if (!GetParam().changes) {
    EXPECT_EQ(g, before[static_cast<std::size_t>(4 * W + 3)].graphic);
    // If the source still gives its first noted draw, the pass took none.
    EXPECT_EQ(random_source::uniform(), r[0]) << "a draw was taken for an unchanged tile";
    return;
  }
  // The draw has a floor of one half: 0.2 blends by 0.5, while 0.7 stays 0.7. The foreground
  // starts from this colour, not from grass, with a floor of 0.8.
  const Colour colour = colour_lerp(GRASS_GREEN, DARK_GREEN, std::max(0.5, r[0]));
  EXPECT_EQ(g.ch, 0x2591);
  EXPECT_EQ(g.bg, to_rgb8(colour));
  EXPECT_EQ(g.fg, lerp8(colour, DARK_GREEN, std::max(0.8, r[1])));
  EXPECT_EQ(random_source::uniform(), r[2]) << "exactly two draws per repainted tile";
  // At least halfway to DARK_GREEN, and the foreground four fifths beyond.
  EXPECT_GE(g.bg.r, 28);
  // The red of DARK_GREEN is 40, so four fifths of the way from a background of 28 is 188 / 5 = 37
  // in whole numbers. The 1 taken off leaves room for rounding.
  EXPECT_GE(g.fg.r, (g.bg.r + 4 * 40) / 5 - 1);
}

// The first sample equals the threshold and must not repaint; 0.9001 lies just above it and must.
// A sample beyond 1 is handled like other samples above the threshold.
INSTANTIATE_TEST_SUITE_P(Samples, MapgenThreshold,
                         testing::Values(ThresholdCase{0.9f, false}, ThresholdCase{0.5f, false},
                                         ThresholdCase{0.9001f, true}, ThresholdCase{1.3f, true}));

// A quarter image: three 100 x 75 layers of spaces that tests draw into.
struct Quarter {
  test::RawLayer look{100, 75};
  test::RawLayer buried{100, 75};
  test::RawLayer markers{100, 75};

  // The position of a layer in the image decides its meaning, so this order must stay: look,
  // buried things, markers.
  std::string gz() const { return test::gzip(test::xp_bytes({look, buried, markers})); }
};

class MapgenPainted : public testing::Test {
 protected:
  // Gives each tile the same look, then keeps a copy, so that a later difference comes from the
  // painting step. It changes only the graphic; original_bg keeps the value the map was built
  // with.
  void SetUp() override {
    for (tile_dt& t : map_.tiles) {
      t.graphic = graphic_dt{0x2591, Rgb8{30, 45, 6}, Rgb8{20, 44, 6}};
    }
    before_ = map_.tiles;
  }
  void put(const std::string& name, const std::string& bytes) {
    test::write_file(dir_.str() + "/data/" + name, bytes);
  }
  const tile_dt& original(int x, int y) const {
    return before_[static_cast<std::size_t>(y * W + x)];
  }

  test::TempDir dir_;
  GameMap map_{nullptr, W, H};
  std::vector<tile_dt> before_;
};

TEST_F(MapgenPainted, NoQuarterChangesNothing) {
  add_painted_tiles(map_, dir_.str());
  EXPECT_EQ(map_.tiles, before_);
  // Character 32, the space, stands for a tile with nothing buried.
  EXPECT_TRUE(std::all_of(map_.artefact_tiles.begin(), map_.artefact_tiles.end(),
                          [](std::int32_t g) { return g == 32; }));
}

TEST_F(MapgenPainted, OnlyBottomRightQuarterTouchesOnlyItsTiles) {
  Quarter q;
  for (auto* layer : {&q.look, &q.buried, &q.markers}) {
    // Corners and the middle of the quarter get something on every layer.
    for (auto [w, h] : {std::pair{0u, 0u}, {99u, 74u}, {0u, 74u}, {99u, 0u}, {50u, 30u}}) {
      // The marker layer needs a letter that has an effect; the other two layers take a visible
      // character.
      layer->at(w, h).code = layer == &q.markers ? 'w' : '#';
    }
  }
  put("gridBR.xp", q.gz());
  add_painted_tiles(map_, dir_.str());
  int changed = 0;
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      // This quarter's cell (0, 0) lands on map tile (100, 75), and its cell (50, 30) on (150,
      // 105).
      const bool inside = x >= 100 && y >= 75;
      const bool differs = !(map_.tile(x, y) == original(x, y)) || map_.artefact_tile(x, y) != 32;
      ASSERT_TRUE(inside || !differs) << x << "," << y;
      changed += differs ? 1 : 0;
    }
  }
  // Five cells were painted on three layers each, yet a tile counts once however many layers
  // changed it.
  EXPECT_EQ(changed, 5);
  EXPECT_EQ(map_.artefact_tile(100, 75), '#');
  EXPECT_EQ(map_.artefact_tile(199, 149), '#');
  EXPECT_EQ(map_.artefact_tile(150, 105), '#');
  // Cell (0, 74) carries the 'w' marker, which blocks walking.
  EXPECT_FALSE(map_.tile(100, 149).walkable);
}

TEST_F(MapgenPainted, LookAndBuriedLayers) {
  Quarter q;
  q.look.at(1, 0) = {32, Rgb8{9, 9, 9}, Rgb8{9, 9, 9}};       // a space: the colours do not matter
  q.look.at(2, 0) = {0, Rgb8{1, 2, 3}, Rgb8{4, 5, 6}};        // character 0 is copied
  q.look.at(3, 0) = {'#', Rgb8{7, 8, 9}, Rgb8{255, 0, 255}};  // magenta is copied
  q.buried.at(4, 0).code = '*';
  q.buried.at(5, 0).code = 0xB0;  // revealed by digging, finds nothing
  put("gridTR.xp", q.gz());       // quarter (1, 0): map x = 100 + w
  add_painted_tiles(map_, dir_.str());
  EXPECT_EQ(map_.tile(101, 0), original(101, 0));
  EXPECT_EQ(map_.tile(102, 0).graphic, (graphic_dt{0, Rgb8{1, 2, 3}, Rgb8{4, 5, 6}}));
  EXPECT_EQ(map_.tile(103, 0).graphic, (graphic_dt{'#', Rgb8{7, 8, 9}, Rgb8{255, 0, 255}}));
  EXPECT_EQ(map_.tile(103, 0).original_bg, original(103, 0).original_bg) << "left to the last step";
  EXPECT_EQ(map_.artefact_tile(104, 0), '*');
  // The image's code 0xB0 is stored as U+2591, the light shade it stands for in code page 437.
  EXPECT_EQ(map_.artefact_tile(105, 0), 0x2591);
  EXPECT_EQ(map_.artefact_tile(106, 0), 32);
  // A buried thing leaves the ground above it walkable.
  EXPECT_TRUE(map_.tile(104, 0).walkable);
}

// One marker letter and its full effect. The colours function fills in only the colours the marker
// sets; one left empty means that the painted colour must survive.
struct MarkerCase {
  char letter;
  bool changes_glyph;  // to U+00F2
  bool walkable;
  // The expected colours from the marker's draws, in draw order.
  std::function<void(const std::vector<double>& r, std::optional<Rgb8>& fg,
                     std::optional<Rgb8>& bg)>
      colours;
};

std::vector<MarkerCase> marker_cases() {
  using R = const std::vector<double>&;
  using O = std::optional<Rgb8>&;
  // The indices into r fix the order of draws: 'c' and 'w' take the foreground's draw first and
  // the background's second, while 'r', 'h' and 'g' need just one.
  return {
      {'r', false, true, [](R r, O fg, O) { fg = lerp8(DRY_MUD_BROWN, DRY_MUD_BROWN_B, r[0]); }},
      {'h', false, false, [](R r, O, O bg) { bg = lerp8(LIGHT_HEDGE, DARK_HEDGE, r[0]); }},
      {'g', false, true, [](R r, O, O bg) { bg = lerp8(GRASS_GREEN, DARK_GREEN, r[0]); }},
      {'c', true, true,
       [](R r, O fg, O bg) {
         fg = lerp8(CROP_LIGHT, CROP_DARK, r[0]);
         bg = lerp8(CROP_LIGHT, CROP_DARK, r[1]);
       }},
      {'b', false, false,
       [](R r, O fg, O bg) {
         fg = to_rgb8(BLACK);
         bg = lerp8(WALL_BG, GREY, r[1]);  // r[0] went to the black blend
       }},
      {'w', true, false,
       [](R r, O fg, O bg) {
         fg = lerp8(LIGHT_WATER, DARK_WATER, r[0]);
         bg = lerp8(LIGHT_WATER, DARK_WATER, r[1]);
       }},
  };
}

// The base fixture takes no parameter, so the parameter interface is added here, as TEST_P
// requires.
class MapgenMarkers : public MapgenPainted, public testing::WithParamInterface<MarkerCase> {};

TEST_P(MapgenMarkers, MarkerOverLayerZeroSetsOnlyItsFields) {
  const MarkerCase& c = GetParam();
  Quarter q;
  const graphic_dt painted{'#', Rgb8{7, 8, 9}, Rgb8{10, 11, 12}};
  // Row 5 of a bottom quarter is map row 75 + 5 = 80. The look layer paints this cell first, so
  // the test can see which fields the marker overrides.
  q.look.at(6, 5) = {'#', painted.fg, painted.bg};
  q.markers.at(6, 5).code = static_cast<std::uint32_t>(c.letter);
  q.markers.at(7, 5).code = static_cast<std::uint32_t>(c.letter);  // over plain grass
  put("gridBL.xp", q.gz());                                        // quarter (0, 1)
  // Four draws are enough for two tiles at two draws each. Tile (6, 80) comes before (7, 80), so
  // the colours below use the first ones.
  const std::vector<double> r = draws_after_seed(3, 4);
  add_painted_tiles(map_, dir_.str());

  std::optional<Rgb8> fg;
  std::optional<Rgb8> bg;
  c.colours(r, fg, bg);
  const tile_dt& tile = map_.tile(6, 80);
  EXPECT_EQ(tile.graphic.ch, c.changes_glyph ? 0xF2 : '#');
  EXPECT_EQ(tile.graphic.fg, fg.value_or(painted.fg));
  EXPECT_EQ(tile.graphic.bg, bg.value_or(painted.bg));
  EXPECT_EQ(tile.walkable, c.walkable);
  // The plain grass tile gets the same marker with the following draws.
  const tile_dt& grass = map_.tile(7, 80);
  EXPECT_EQ(grass.graphic.ch, c.changes_glyph ? 0xF2 : 0x2591);
  EXPECT_EQ(grass.walkable, c.walkable);
}

INSTANTIATE_TEST_SUITE_P(Letters, MapgenMarkers, testing::ValuesIn(marker_cases()),
                         [](const auto& param_info) {
                           return std::string(1, param_info.param.letter);
                         });

TEST_F(MapgenPainted, UpperCaseAndOtherMarkersDoNothing) {
  Quarter q;
  const std::string others = "RHGCBW*#xa.";
  for (std::size_t i = 0; i < others.size(); ++i) {
    // Each character goes to its own cell along the top row, so one that had an effect would
    // change its own tile.
    q.markers.at(static_cast<std::uint32_t>(i), 0).code = static_cast<std::uint8_t>(others[i]);
  }
  put("gridTL.xp", q.gz());
  const std::vector<double> r = draws_after_seed(9, 1);
  add_painted_tiles(map_, dir_.str());
  EXPECT_EQ(map_.tiles, before_);
  // The map staying the same is not enough: an ignored marker that still used up a draw would
  // shift the colours of later tiles.
  EXPECT_EQ(random_source::uniform(), r[0]) << "a marker took a draw";
}

// The complaint is a fragment that must occur in the error text, not the whole message.
struct BrokenQuarter {
  const char* name;
  std::string bytes;
  const char* complaint;
};

std::vector<BrokenQuarter> broken_quarters() {
  const test::RawLayer full(100, 75);
  // Each entry breaks one thing. The truncated image is cut before compression, so it unpacks
  // cleanly, but 500 bytes end inside layer 0, whose 7500 cells need far more.
  return {
      {"TwoLayers", test::gzip(test::xp_bytes({full, full})), "2 layers"},
      {"NarrowLayer2", test::gzip(test::xp_bytes({full, full, test::RawLayer(99, 75)})),
       "layer 2 is 99 x 75"},
      {"ShortLayer1", test::gzip(test::xp_bytes({full, test::RawLayer(100, 74), full})),
       "layer 1 is 100 x 74"},
      {"NotGzip", test::xp_bytes({full, full, full}), "not gzip"},
      {"Truncated", test::gzip(test::xp_bytes({full, full, full}).substr(0, 500)), "layer 0"},
  };
}

class MapgenQuarterErrors : public testing::TestWithParam<BrokenQuarter> {};

TEST_P(MapgenQuarterErrors, NameTheFile) {
  test::TempDir dir;
  const std::string path = dir.str() + "/data/gridTR.xp";
  test::write_file(path, GetParam().bytes);
  GameMap map(nullptr, W, H);
  try {
    add_painted_tiles(map, dir.str());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    // The path is needed in the message because up to four quarter images may be read, and only
    // the path tells which one is broken.
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().complaint), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapgenQuarterErrors, testing::ValuesIn(broken_quarters()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The whole pipeline as the engine runs it, over a directory with the
// posters and no painted quarter.
class MapgenPipeline : public testing::Test {
 protected:
  std::unique_ptr<Engine> make_engine() { return dir_.build(); }
  test::ScratchAppDir dir_;
};

TEST_F(MapgenPipeline, GrassNoiseOriginalColoursAndClueGivers) {
  const auto engine = make_engine();
  const GameMap& map = *engine->game_map;
  for (const tile_dt& t : map.tiles) {
    ASSERT_EQ(t.graphic.ch, 0x2591);
    // The original background must match the final one, so it has to be recorded after the noise
    // passes.
    ASSERT_EQ(t.original_bg, t.graphic.bg);
    ASSERT_TRUE(t.walkable);
    // Between GRASS_GREEN and DARK_GREEN, whatever the noise.
    ASSERT_TRUE(between(t.graphic.bg.r, 17, 40) && between(t.graphic.bg.g, 41, 50));
  }
  std::vector<Point> givers;
  for (const auto& entity : map.entities().entities()) {
    if (entity->is_type(EntityID::CLUE_GIVER)) {
      givers.push_back({entity->x, entity->y});
      EXPECT_TRUE(entity->blocks_movement);
    }
  }
  // Sorting makes the check independent of the order in which the entities are held. The expected
  // list must be kept sorted too, by x and then y.
  std::sort(givers.begin(), givers.end());
  const std::vector<Point> expected{{30, 42}, {40, 20}, {49, 54}, {63, 19}, {74, 21}};
  EXPECT_EQ(givers, expected);
}

TEST_F(MapgenPipeline, RunsDifferButThePaintedLayoutStays) {
  Quarter q;
  q.look.at(10, 10) = {'#', Rgb8{1, 1, 1}, Rgb8{2, 2, 2}};
  q.markers.at(11, 10).code = 'h';
  test::write_file(dir_.str() + "/data/gridTL.xp", q.gz());
  // Both engines are built from the same directory with no seeding in between, so the random parts
  // may differ while the image stays the same.
  const auto first = make_engine();
  const auto second = make_engine();
  EXPECT_NE(first->game_map->tiles, second->game_map->tiles);
  for (const auto* engine : {first.get(), second.get()}) {
    const GameMap& map = *engine->game_map;
    EXPECT_EQ(map.tile(10, 10).graphic, (graphic_dt{'#', Rgb8{1, 1, 1}, Rgb8{2, 2, 2}}));
    // The painting step alone leaves original_bg untouched; after the whole pipeline it holds the
    // painted background.
    EXPECT_EQ(map.tile(10, 10).original_bg, (Rgb8{2, 2, 2}));
    EXPECT_FALSE(map.tile(11, 10).walkable);
    // The hedge's background is a random blend, so it is compared with the tile's own graphic and
    // not with a fixed colour.
    EXPECT_EQ(map.tile(11, 10).original_bg, map.tile(11, 10).graphic.bg);
  }
}

TEST(MapgenNoiseGenerator, FieldsDifferBetweenGenerators) {
  const TurbulenceNoise a;
  const TurbulenceNoise b;
  int differing = 0;
  for (int i = 0; i < 50; ++i) {
    const float x = 0.37f * static_cast<float>(i);
    const float s = a(x, 1.3f);
    EXPECT_GE(s, 0.0f);  // turbulence folds the noise to non-negative values
    // Two different fields may still agree at single points, so 50 samples are taken and one
    // difference is enough.
    differing += s != b(x, 1.3f) ? 1 : 0;
  }
  EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace veskarod
