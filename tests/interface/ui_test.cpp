#include "interface/ui.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "colony/create_actions.h"
#include "colony/jobs.h"
#include "common/scratch_app_dir.h"
#include "common/sdl_events.h"
#include "common/world_fixture.h"
#include "common/xp_test_helpers.h"
#include "images/file_io.h"
#include "interface/input_handlers.h"

namespace veskarod {
namespace {

// Records the order in which clicks arrive.
class RecordClick : public Action {
 public:
  RecordClick(std::vector<std::string>& log, std::string name)
      : Action(nullptr), log_(log), name_(std::move(name)) {}
  void perform() override { log_.push_back(name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Fails as an action of play can: a command that cannot be carried out.
class FailingAction : public Action {
 public:
  FailingAction() : Action(nullptr) {}
  void perform() override { throw std::runtime_error("the bell rope snapped\nat the tower"); }
};

class Widgets : public ::testing::Test {
 protected:
  Button& add_button(int x, int y, int w, int h, const std::string& name,
                     ActionFactory action = nullptr) {
    if (!action) {
      action = [this, name] { return std::make_unique<RecordClick>(clicks, name); };
    }
    auto button = std::make_unique<Button>(x, y, w, h, name, std::move(action));
    Button& added = *button;
    engine->ui->elements.push_back(std::move(button));
    return added;
  }

  // A click of the left button at console cell (x, y), through the play mode.
  void click(int x, int y) {
    EventHandler& play = engine->event_handler();
    play.handle_event(sdl_events::motion(x, y));
    play.handle_event(sdl_events::button(SDL_MOUSEBUTTONDOWN, x, y));
    play.handle_event(sdl_events::button(SDL_MOUSEBUTTONUP, x, y));
  }

  std::unique_ptr<Engine> engine = testing::make_engine();
  std::vector<std::string> clicks;
};

TEST_F(Widgets, ButtonCoversExactlyItsCells) {
  const Button& button = add_button(2, 2, 10, 5, "b");
  EXPECT_TRUE(button.is_mouseover(2, 2));
  EXPECT_TRUE(button.is_mouseover(11, 6));
  EXPECT_FALSE(button.is_mouseover(12, 6));
  EXPECT_FALSE(button.is_mouseover(11, 7));
  EXPECT_FALSE(button.is_mouseover(1, 2));
}

TEST_F(Widgets, EveryButtonUnderThePointerActsInListOrder) {
  Button& first = add_button(0, 0, 10, 10, "first");
  // A button without an action, between the two, is passed over.
  engine->ui->elements.push_back(std::make_unique<Button>(4, 4, 10, 10, "bare", nullptr));
  Button& second = add_button(5, 5, 10, 10, "second");
  add_button(30, 30, 3, 3, "elsewhere");
  click(6, 6);
  EXPECT_TRUE(first.mouseover);
  EXPECT_TRUE(second.mouseover);
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
  engine->ui->mousemove(20, 20);
  EXPECT_FALSE(first.mouseover);
  EXPECT_FALSE(second.mouseover);
}

// A job-creation action hands its job over when performed; the button makes
// a new one with a new job at every press, so each press queues a job.
TEST_F(Widgets, AButtonActsAnewAtEveryPress) {
  Actor& player = engine->player();
  add_button(2, 2, 10, 5, "Pillar", [&player] {
    return std::make_unique<CreateJobAction>(
        &player, std::make_unique<JobEffort>(Point{50, 40}, 1.0, Hook{}, Hook{}, Hook{}, nullptr,
                                             "Create Prop"));
  });
  click(3, 3);
  click(3, 3);
  ASSERT_EQ(engine->jobs->queue.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::unique_ptr<BaseJob>> job = engine->jobs->queue.try_pop();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ((*job)->name, "Create Prop");
  }
}

// An action that fails is one line on standard output; the actions after it
// are still performed, and play goes on.
TEST_F(Widgets, AFailingActionIsReportedAndPlayGoesOn) {
  add_button(2, 2, 10, 5, "broken", [] { return std::make_unique<FailingAction>(); });
  add_button(2, 2, 10, 5, "after");
  ::testing::internal::CaptureStdout();
  EXPECT_NO_THROW(click(3, 3));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "An action failed: the bell rope snapped\\nat the tower\n");
  EXPECT_EQ(clicks, (std::vector<std::string>{"after"}));
  EXPECT_FALSE(engine->quit_requested());
  const int x = engine->player().x;
  testing::flatten(*engine->game_map);
  engine->event_handler().handle_event(sdl_events::key(SDLK_RIGHT));
  EXPECT_EQ(engine->player().x, x + 1);
}

TEST_F(Widgets, GaugeIsDrawnFullOverTheLowerLeftOfTheView) {
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  engine->ui->render(*console);
  const auto cell = [&](int x, int y) { return console->tiles[y * 75 + x]; };
  for (int y = 36; y <= 47; ++y) {
    EXPECT_EQ(cell(4, y).bg, (TCOD_ColorRGBA{0, 255, 0, 255})) << "row " << y;
    EXPECT_EQ(cell(4, y).ch, ' ');
  }
  // The shipped gauge's frame stays around the green column.
  const graphic_dt& corner = engine->ui->energy_bar_tile(0, 0);
  EXPECT_EQ(cell(3, 35).ch, corner.ch);
  EXPECT_EQ(cell(5, 48).ch, engine->ui->energy_bar_tile(2, 13).ch);
  EXPECT_EQ(cell(2, 35).ch, ' ');
}

// The gauge lights its cells from the bottom in proportion to the energy:
// none only at 0, all only at 100.
TEST_F(Widgets, GaugeLightsACellForEachTwelfthOfTheEnergy) {
  struct Case {
    int energy;
    int green;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{50, 6}, Case{99, 11}, Case{100, 12}}) {
    EXPECT_EQ(UI::gauge_cells(c.energy), c.green) << "energy " << c.energy;
    const tcod::ConsolePtr console = tcod::new_console(10, 20);
    engine->ui->render_energy_bar(*console, {2, 3}, UI::gauge_cells(c.energy));
    int lit = 0;
    for (int y = 4; y <= 15; ++y) {
      const bool green = console->tiles[y * 10 + 3].bg == TCOD_ColorRGBA{0, 255, 0, 255};
      // Lit from the bottom: no dark cell below a lit one.
      if (green) {
        ++lit;
      } else {
        EXPECT_EQ(lit, 0) << "energy " << c.energy << ", row " << y;
      }
    }
    EXPECT_EQ(lit, c.green) << "energy " << c.energy;
  }
}

class GaugeImage : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> build() { return dir.build(); }

  test::ScratchAppDir dir;
};

TEST_F(GaugeImage, MissingImageGivesAPlainFrame) {
  const auto engine = build();
  EXPECT_EQ(engine->ui->energy_bar_tile(0, 0).ch, 0x250C);
  EXPECT_EQ(engine->ui->energy_bar_tile(2, 13).ch, 0x2518);
  EXPECT_EQ(engine->ui->energy_bar_tile(1, 5).ch, ' ');
}

TEST_F(GaugeImage, ShortOrEmptyImageIsAFileErrorNamingTheFile) {
  const std::string path = dir.str() + "/data/energy_bar.xp";
  const std::vector<std::vector<test::RawLayer>> short_images{
      {test::RawLayer(3, 13)}, {test::RawLayer(2, 14)}, {}};
  for (const std::vector<test::RawLayer>& layers : short_images) {
    SCOPED_TRACE(layers.empty() ? "no layer" : "a smaller first layer");
    test::write_file(path, test::gzip(test::xp_bytes(layers)));
    try {
      build();
      FAIL() << "the image was accepted";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()),
                path + ": the gauge needs a first layer of at least 3 x 14 cells");
    }
  }
}

TEST_F(GaugeImage, ImageCellsFillTheGauge) {
  test::RawLayer layer(3, 14, {'#', {1, 2, 3}, {4, 5, 6}});
  layer.at(2, 13).code = 'z';
  test::write_file(dir.path() / "data" / "energy_bar.xp", test::gzip(test::xp_bytes({layer})));
  const auto engine = build();
  EXPECT_EQ(engine->ui->energy_bar_tile(0, 0), (graphic_dt{'#', {1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(engine->ui->energy_bar_tile(2, 13).ch, 'z');
}

}  // namespace
}  // namespace veskarod
