/*
 * Exercises posters from loading their image files to drawing, showing and timed hiding. The main
 * fixture builds a fresh engine for each test, and show() and hide() run the real actions with the
 * player as the acting entity. A show clears the poster's atomic invisible flag and starts a timer
 * in the engine's poster_timers, which sets the flag again later, and rendering reads that flag.
 * Tests that depend on timing must therefore set the display time or replace the timers before the
 * first show, and wait for the timers before checking that a poster is gone.
 */
#include "images/poster.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "actions/actions.h"
#include "common/fake_clock.h"
#include "common/scratch_app_dir.h"
#include "common/xp_test_helpers.h"
#include "images/file_io.h"
#include "interface/ui.h"
#include "platform/timer.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {
namespace {

using namespace std::chrono_literals;

// An engine built over a scratch application directory holding the ten
// posters of write_posters and no painted quarters.
class PosterTest : public testing::Test {
 protected:
  void SetUp() override { engine_ = dir_.build(); }

  // Throws for an unknown name, so a misspelt poster fails the test instead of dereferencing null.
  // show() and hide() do not go through here, which lets a test pass them a name that is not in
  // the table.
  Poster& poster(const std::string& name) {
    Poster* found = engine_->posters->find(name);
    if (found == nullptr) {
      throw std::logic_error("no poster " + name);
    }
    return *found;
  }
  // The action is a temporary that is gone once this statement ends, so the later hide cannot rely
  // on it.
  void show(const std::string& name) { DisplayPosterAction(&engine_->player(), name).perform(); }
  void hide(const std::string& name) { HidePosterAction(&engine_->player(), name).perform(); }

  test::ScratchAppDir dir_;
  // For a test that puts the posters' timers on a clock of its own.
  test::FakeClock clock_;
  // Declared last so that it is destroyed first: the clock its timers may be using and the
  // directory it was built over both outlive it.
  std::unique_ptr<Engine> engine_;
};

struct Expected {
  const char* name;
  int x;
  int y;
  int width;
  int height;
};

TEST_F(PosterTest, TenPostersInTableOrderAndPlaces) {
  const Expected expected[] = {{"clue1", 18, 20, 36, 9},      {"clue2", 18, 20, 36, 9},
                               {"clue3", 18, 19, 36, 11},     {"clue4", 18, 19, 36, 11},
                               {"clue5", 18, 21, 36, 8},      {"artefact1", 19, 19, 34, 13},
                               {"artefact2", 19, 20, 34, 10}, {"artefact3", 19, 20, 34, 10},
                               {"artefact4", 19, 21, 34, 9},  {"artefact5", 19, 20, 34, 10}};
  // Must stop the test on a mismatch, since n indexes the expected array in the loop.
  ASSERT_EQ(engine_->posters->size(), 10u);
  std::size_t n = 0;
  for (const auto& [name, p] : *engine_->posters) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name, expected[n].name);
    EXPECT_EQ(p->x, expected[n].x);
    EXPECT_EQ(p->y, expected[n].y);
    EXPECT_EQ(p->width, expected[n].width);
    EXPECT_EQ(p->height, expected[n].height);
    EXPECT_TRUE(p->invisible.load()) << "built hidden";
    // The glyph differs from poster to poster, so this catches a file loaded under the wrong name.
    // Looking at the last cell also shows that the rectangle is filled to its far corner.
    EXPECT_EQ(p->tile(p->width - 1, p->height - 1).graphic.ch,
              static_cast<std::int32_t>(test::poster_glyph(n)));
    ++n;
  }
}

TEST_F(PosterTest, TakesFirstLayerCellsAtTheirPlaceAndDrawsThemAllUnchanged) {
  // A first layer larger than the rectangle, numbered so any transposition
  // shows; a second layer that must be ignored. Cells hold the awkward
  // contents: character 0, a space, and REXPaint's transparent magenta.
  test::RawLayer first(40, 15);
  for (std::uint32_t x = 0; x < 40; ++x) {
    for (std::uint32_t y = 0; y < 15; ++y) {
      // The codes run from 0x21 to 0x7A, where code page 437 agrees with ASCII, so a loaded
      // character can be compared with the code written. Cell (5, 2) gets 0x21 + 11 = 0x2C. The
      // foreground records x and y separately because codes repeat: (3, 0) and (0, 1) share one.
      first.at(x, y) = {static_cast<std::uint32_t>(0x21 + (x + 3 * y) % 90),
                        Rgb8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0},
                        Rgb8{7, 7, 7}};
    }
  }
  first.at(0, 0) = {0, Rgb8{1, 1, 1}, Rgb8{2, 2, 2}};
  first.at(1, 0) = {32, Rgb8{3, 3, 3}, Rgb8{4, 4, 4}};
  first.at(2, 0) = {'x', Rgb8{5, 5, 5}, Rgb8{255, 0, 255}};
  test::write_file(dir_.path() / "data/test.xp",
                   test::gzip(test::xp_bytes({first, test::RawLayer(1, 1)})));
  Poster p(dir_.str(), 3, 4, 36, 9, "/data/test.xp");
  EXPECT_TRUE(p.invisible.load());

  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  p.render(*console);
  // Console cells are indexed y * 75 + x. The poster's corner cell holds character 0, so drawing
  // it would replace the blank console's space, as the check for 0 further down confirms.
  EXPECT_EQ(console->tiles[4 * 75 + 3].ch, 32) << "hidden poster drew";

  p.invisible = false;
  p.render(*console);
  for (int h = 0; h < 9; ++h) {
    for (int w = 0; w < 36; ++w) {
      const graphic_dt& cell = p.tile(w, h).graphic;
      const TCOD_ConsoleTile& drawn = console->tiles[(4 + h) * 75 + 3 + w];
      ASSERT_EQ(drawn.ch, cell.ch) << w << "," << h;
      ASSERT_EQ((Rgb8{drawn.fg.r, drawn.fg.g, drawn.fg.b}), cell.fg) << w << "," << h;
      ASSERT_EQ((Rgb8{drawn.bg.r, drawn.bg.g, drawn.bg.b}), cell.bg) << w << "," << h;
    }
  }
  // Spot checks against the file itself: [x][y] with x the column.
  EXPECT_EQ(p.tile(5, 2).graphic.ch, static_cast<std::int32_t>(first.at(5, 2).code));
  EXPECT_EQ(p.tile(5, 2).graphic.fg, (Rgb8{5, 2, 0}));
  EXPECT_EQ(console->tiles[4 * 75 + 3].ch, 0);
  EXPECT_EQ(console->tiles[4 * 75 + 4].ch, 32);
  EXPECT_EQ(console->tiles[4 * 75 + 5].bg.g, 0);  // magenta kept
  EXPECT_EQ(console->tiles[4 * 75 + 5].bg.b, 255);
  // Nothing outside the rectangle.
  EXPECT_EQ(console->tiles[4 * 75 + 3 + 36].ch, 32);
  EXPECT_EQ(console->tiles[(4 + 9) * 75 + 3].ch, 32);
}

TEST_F(PosterTest, WidgetsDrawEvenWhenHiddenButNotForAnEmptyPoster) {
  test::write_file(dir_.path() / "data/empty.xp",
                   test::gzip(test::xp_bytes({test::RawLayer(1, 1)})));
  UI widgets(*engine_);
  const auto gauge_green = [](const TCOD_Console& console) {
    const TCOD_ConsoleTile& cell = console.tiles[36 * 75 + 4];  // gauge (1, 1) at (3, 35)
    return cell.bg.r == 0 && cell.bg.g == 255 && cell.bg.b == 0;
  };
  // Left invisible, as built, so the green cell can only come from the widgets.
  Poster hidden(dir_.str(), 0, 0, 1, 1, "/data/empty.xp");
  hidden.ui = &widgets;
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  hidden.render(*console);
  EXPECT_TRUE(gauge_green(*console));

  // Made visible below, so that the zero size alone accounts for the missing gauge.
  Poster empty(dir_.str(), 0, 0, 0, 0, "/data/empty.xp");
  empty.ui = &widgets;
  empty.invisible = false;
  const tcod::ConsolePtr blank = tcod::new_console(75, 52);
  empty.render(*blank);
  EXPECT_FALSE(gauge_green(*blank));
}

TEST_F(PosterTest, ShowWhileShownKeepsTheFirstHideFiveSecondsOn) {
  // Nothing fires between the steps below but when the clock is moved.
  engine_->poster_timers = test::timers_on(clock_);
  // The display time is left at its default of five seconds. This show is at 0 s and the second at
  // 4 s; the poster must still be up at 4.999 s and go at 5 s. Had the second show restarted the
  // wait, the hide would come at 9 s.
  show("clue1");
  EXPECT_FALSE(poster("clue1").invisible.load());
  clock_.advance(4s);
  engine_->poster_timers->clock_moved();
  show("clue1");
  EXPECT_EQ(engine_->poster_timers->started(), 1u) << "a second show started another hide";
  clock_.advance(999ms);
  engine_->poster_timers->clock_moved();
  EXPECT_FALSE(poster("clue1").invisible.load()) << "hidden before its five seconds";
  clock_.advance(1ms);
  engine_->poster_timers->clock_moved();
  // Moving the clock only makes the hide due. The check has to wait until it has run.
  engine_->poster_timers->wait_all();
  EXPECT_TRUE(poster("clue1").invisible.load()) << "the first show's hide did not fire";
  show("clue1");
  EXPECT_FALSE(poster("clue1").invisible.load()) << "not shown again after hiding";
  EXPECT_EQ(engine_->poster_timers->started(), 2u);
}

TEST_F(PosterTest, HideActionHidesWhateverTheState) {
  // Far longer than the steps below take, so the hiding seen is the action's work and not the
  // timer's.
  engine_->poster_display_time = 1s;
  show("artefact4");
  hide("artefact4");
  EXPECT_TRUE(poster("artefact4").invisible.load());
  hide("artefact4");
  EXPECT_TRUE(poster("artefact4").invisible.load());
  EXPECT_TRUE(poster("clue1").invisible.load());
}

TEST_F(PosterTest, TheHideOutlivesTheEntityThatShowedThePoster) {
  engine_->poster_display_time = 20ms;
  Entity& giver = entity_factories::clue_giver_1.spawn(*engine_->game_map, 60, 60);
  // The giver must not be used after end_tick() below, which leaves this reference dangling. A
  // hide that kept a pointer to the entity would touch freed memory.
  DisplayPosterAction(&giver, "clue2").perform();
  // The map frees the giver before its poster's hide fires.
  engine_->game_map->remove_entity(giver);
  engine_->game_map->end_tick();
  engine_->poster_timers->wait_all();
  EXPECT_TRUE(poster("clue2").invisible.load());
}

TEST_F(PosterTest, WithoutATimerThePosterIsHiddenAtOnce) {
  // With the timers stopped no hide can be scheduled, so a poster left visible would stay up for
  // good.
  engine_->poster_timers->stop();
  show("clue3");
  EXPECT_TRUE(poster("clue3").invisible.load());
  EXPECT_EQ(engine_->poster_timers->pending(), 0u);
}

TEST_F(PosterTest, UnknownNameDoesNothing) {
  show("artefact6");
  EXPECT_EQ(engine_->poster_timers->started(), 0u);
  for (const auto& [name, p] : *engine_->posters) {
    EXPECT_TRUE(p->invisible.load()) << name;
  }
  hide("artefact6");
}

TEST_F(PosterTest, LaterTableEntriesDrawOverEarlierOnes) {
  // Setting the flags directly starts no timers, so nothing disappears during the checks. The
  // order here is not the table's, which shows that drawing order does not follow the order of
  // showing.
  for (const char* name : {"artefact1", "clue3", "clue1"}) {
    poster(name).invisible = false;
  }
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  engine_->render(*console);
  const auto glyph_at = [&](int x, int y) { return console->tiles[y * 75 + x].ch; };
  // In table order clue1 covers columns 18 to 53 and rows 20 to 28, clue3 the same columns and
  // rows 19 to 29, and artefact1 columns 19 to 52 and rows 19 to 31. All three overlap at this
  // cell.
  EXPECT_EQ(glyph_at(20, 21), 'F');  // artefact1 (19, 19) 34 x 13 comes last
  EXPECT_EQ(glyph_at(18, 21), 'C');  // column 18: clue3 covers clue1
  EXPECT_EQ(glyph_at(18, 19), 'C');  // row 19: clue1 (18, 20) does not reach it
  EXPECT_EQ(glyph_at(19, 31), 'F');  // below both clues
  EXPECT_NE(glyph_at(17, 21), 'A');  // left of every rectangle
  // Scrolling the view leaves them where they are on the console.
  engine_->map_render_x += 5;
  engine_->render(*console);
  EXPECT_EQ(glyph_at(20, 21), 'F');
}

// Start-up fails before any window, naming the file and what is wrong.
struct BrokenPoster {
  const char* name;
  std::string bytes;  // contents written over /data/clue3.xp
  const char* complaint;
};

// The rectangle of clue3 is 36 x 11, so the two size cases are one column and one row short. In
// the last one the second layer is large enough, which must not make up for the first.
std::vector<BrokenPoster> broken_posters() {
  return {
      {"NotGzip", test::xp_bytes({test::RawLayer(36, 11)}), "not gzip"},
      {"BadImage", test::gzip("123"), "header"},
      {"NoLayer", test::gzip(test::xp_bytes({})), "no layer"},
      {"TooNarrow", test::gzip(test::xp_bytes({test::RawLayer(35, 11)})), "35 x 11"},
      {"TooShort", test::gzip(test::xp_bytes({test::RawLayer(36, 10), test::RawLayer(36, 11)})),
       "36 x 10"},
  };
}

// Not derived from PosterTest, whose SetUp() would build the engine before the file could be
// damaged.
class PosterErrors : public testing::TestWithParam<BrokenPoster> {};

TEST_P(PosterErrors, EngineConstructionNamesTheFile) {
  test::ScratchAppDir dir;
  const std::string path = dir.str() + "/data/clue3.xp";
  test::write_file(path, GetParam().bytes);
  try {
    dir.build();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // The cases fail at different stages, with different exception types, so the common base is
    // caught.
    const std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().complaint), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PosterErrors, testing::ValuesIn(broken_posters()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PosterErrors, MissingPosterNamesTheFile) {
  test::ScratchAppDir dir;
  const std::string path = dir.str() + "/data/artefact5.xp";
  std::filesystem::remove(path);
  try {
    dir.build();
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

// Run under ThreadSanitizer too (label tsan): shows and renders on this
// thread, hides from timer threads and from a second thread at once.
class PosterTimers : public PosterTest {};

TEST_F(PosterTimers, ShowAndHideFromSeveralThreads) {
  engine_->poster_display_time = 1ms;
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  std::atomic<bool> stop{false};
  // Fetched before the thread starts, so the hider only uses the pointer and does not go through
  // the engine to find the player.
  Entity* giver = &engine_->player();
  std::thread hider([&] {
    while (!stop.load()) {
      HidePosterAction(giver, "clue1").perform();
      HidePosterAction(giver, "artefact2").perform();
      std::this_thread::yield();
    }
  });
  for (int round = 0; round < 300; ++round) {
    show("clue1");
    show("artefact2");
    // The second thread leaves this poster alone, so only a timer can hide it.
    show("clue4");
    engine_->render(*console);
    // The pause is longer than the 1 ms display time, so timers get to fire between rounds as well
    // as at the end. It happens in 6 of the 300 rounds.
    if (round % 50 == 0) {
      std::this_thread::sleep_for(2ms);
    }
  }
  stop = true;
  // The flag must be set before joining, or the hider would loop for ever. No more shows follow,
  // so the wait below covers the last of the hides.
  hider.join();
  engine_->poster_timers->wait_all();
  // Every show's hide has fired: nothing is left up.
  for (const auto& [name, p] : *engine_->posters) {
    EXPECT_TRUE(p->invisible.load()) << name;
  }
}

}  // namespace
}  // namespace veskarod
