// The colony's program in-process: its real frame loop on SDL's dummy
// driver, driven by window events at pixel positions, every frame standing
// for 1/60 s of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/calendar.h"
#include "colony/jobs.h"
#include "colony_run.h"
#include "common/colony_fixture.h"
#include "common/frame_script.h"
#include "interface/colony_event_handler.h"
#include "interface/highlight.h"
#include "interface/message_log.h"
#include "interface/ui.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod::colony_program {
namespace {

using colony_testing::stdout_lines;
using sdl_events::button;
using sdl_events::key;
using sdl_events::motion;
using testing::Frame;
using testing::FrameScript;
using testing::pixel_of;
using Batch = FrameScript::Batch;
using Lines = std::vector<std::string>;

// A frame of a 60 Hz display; tests that wait for work let a frame stand
// for longer, so they take fewer frames of the paced loop.
constexpr std::chrono::duration<double> FRAME{1.0 / 60.0};
constexpr std::chrono::duration<double> LONG_FRAME{0.1};

// The panel's rows, from its first column of text.
constexpr int PANEL_TEXT = 76;
constexpr int CALENDAR_ROW = 14;
constexpr int ROOM_ROW = 30;
constexpr int FPS_ROW = 36;

// What a test does to the running program, one stage after another: events
// sent after a frame, waits over frames until something holds, and checks of
// a frame.
class Steps {
 public:
  using Events = std::function<Batch()>;

  // The events sent after the next frame, made when they are sent.
  Steps& send(Events events) {
    stages_.push_back({std::move(events), {}, {}, 0});
    return *this;
  }
  // Frames with no events until `done` holds, at most `limit` of them; the
  // script stops, failing, where the limit runs out.
  Steps& wait(std::function<bool()> done, int limit) {
    stages_.push_back({{}, std::move(done), {}, limit});
    return *this;
  }
  // `count` frames with no events.
  Steps& frames(int count) {
    stages_.push_back({{}, {}, {}, count});
    return *this;
  }
  // Looks at the frame presented when this stage is reached.
  Steps& check(std::function<void(const Frame&)> look) {
    stages_.push_back({{}, {}, std::move(look), 0});
    return *this;
  }

  // The next batch after `frame`; nothing once every stage is done, or a
  // wait ran out.
  std::optional<Batch> next(const Frame& frame) {
    while (current_ < stages_.size()) {
      Stage& stage = stages_[current_];
      if (stage.look) {
        stage.look(frame);
        ++current_;
      } else if (stage.events) {
        ++current_;
        return stage.events();
      } else if (stage.done && stage.done()) {
        ++current_;
      } else if (stage.frames_left > 0) {
        --stage.frames_left;
        return Batch{};
      } else if (stage.done) {
        ADD_FAILURE() << "stage " << current_ << " did not come about in time";
        return std::nullopt;
      } else {
        ++current_;
      }
    }
    return std::nullopt;
  }
  bool finished() const { return current_ == stages_.size(); }

 private:
  struct Stage {
    Events events;
    std::function<bool()> done;
    std::function<void(const Frame&)> look;
    int frames_left = 0;
  };
  std::vector<Stage> stages_;
  std::size_t current_ = 0;
};

// The colony's program with `brothers`, run on a clock that moves
// `frame_length` a frame, 1/60 s unless a test says otherwise, so its pace
// and frame rate are those of a 60 Hz display.
class ColonyWindow : public ::testing::Test {
 protected:
  // Runs the program through `steps` and then closes its window; returns
  // what it wrote to standard output.
  Lines run(std::size_t brothers, Steps& steps) {
    random_source::seed(5);
    Options options;
    options.brothers = brothers;
    Program program = colony_program(options, colony);
    const auto draw = program.after_render;
    program.after_render = [this, draw](Engine& running, TCOD_Console& root) {
      engine = &running;
      draw(running, root);
    };
    FrameScript script([&](const Frame& frame, TCOD_Context& context) {
      window = &context;
      clock += std::chrono::duration_cast<FrameRateMeter::Clock::duration>(frame_length);
      return steps.next(frame);
    });
    std::ostringstream errors;
    int status = -1;
    const Lines printed = stdout_lines([&] { status = script.run(errors, program); });
    EXPECT_EQ(status, 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(steps.finished());
    frames_run = script.frames();
    // The engine went with the program.
    engine = nullptr;
    window = nullptr;
    return printed;
  }

  // How many frames stand for `seconds` of play.
  int frames_for(double seconds) const {
    return static_cast<int>(seconds / frame_length.count()) + 1;
  }

  // The window pixel showing map cell `at`, with the view where it is now.
  Point pixel(Point at) const {
    return pixel_of({at.x - engine->map_render_x + engine->map_x_offset,
                     at.y - engine->map_render_y + engine->map_y_offset});
  }
  // The pointer onto the map cell, pressed there, and moved on to `to`.
  Batch press(Point at) const {
    return {motion(pixel(at)), button(SDL_MOUSEBUTTONDOWN, pixel(at))};
  }
  Batch drag(Point from, Point to) const {
    return {motion(pixel(from)), button(SDL_MOUSEBUTTONDOWN, pixel(from)), motion(pixel(to)),
            button(SDL_MOUSEBUTTONUP, pixel(to))};
  }
  static Steps::Events keys(std::vector<SDL_Keycode> symbols) {
    return [symbols] {
      Batch batch;
      for (const SDL_Keycode symbol : symbols) {
        batch.push_back(key(symbol));
      }
      return batch;
    };
  }

  GameMap& map() const { return *engine->game_map; }
  bool holds(Point at, const std::string& name) const {
    const auto here = std::as_const(map()).get_entities_at_location(at.x, at.y);
    return std::any_of(here.begin(), here.end(), [&](const Entity* e) { return e->name == name; });
  }
  std::vector<Actor*> brothers() const {
    std::vector<Actor*> found;
    for (auto& entity : map().entities().entities()) {
      if (entity->is_actor()) {
        auto& actor = static_cast<Actor&>(*entity);
        if (dynamic_cast<Brother*>(actor.ai.get()) != nullptr) {
          found.push_back(&actor);
        }
      }
    }
    return found;
  }
  std::vector<Point> brother_cells() const {
    std::vector<Point> cells;
    for (const Actor* brother : brothers()) {
      cells.push_back({brother->x, brother->y});
    }
    return cells;
  }
  bool logged(const std::string& text) const {
    const auto& messages = engine->message_log->messages;
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.plain_text == text; });
  }

  std::chrono::duration<double> frame_length = FRAME;
  FrameRateMeter::Clock::time_point clock{};
  ColonyRun colony{[this] { return clock; }};
  Engine* engine = nullptr;
  TCOD_Context* window = nullptr;
  std::size_t frames_run = 0;
};

std::ptrdiff_t count(const Lines& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

TEST_F(ColonyWindow, StartsWithItsRoomsAndBrothersInTheGarth) {
  Steps steps;
  steps.check([&](const Frame& frame) {
    EXPECT_EQ(frame.width, 99);
    EXPECT_EQ(frame.at(39, 31).ch, '@') << "the player at its start, as in the game";
    EXPECT_EQ(brothers().size(), 12U);
    const Room* cloister = map().get_room(RoomType::CLOISTER);
    ASSERT_NE(cloister, nullptr);
    for (const Point at : brother_cells()) {
      EXPECT_TRUE(cloister->is_point_in_room(at)) << at.x << "," << at.y;
    }
  });
  const Lines printed = run(12, steps);
  ASSERT_GE(printed.size(), 6U);
  EXPECT_EQ(
      Lines(printed.begin(), printed.begin() + 6),
      (Lines{"Created a new Cloister", "Created a new Quire", "Created a new Cellarium",
             "Created a new Chapter House", "Created a new Dormitory", "Created a new Refectory"}));
}

TEST_F(ColonyWindow, ARoomPlacedThroughItsMenuIsNamedUnderThePointer) {
  Steps steps;
  steps.send(keys({SDLK_r}))
      .send([&] {
        return drag({36, 40}, {40, 44});
      })
      .send(keys({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}))
      .send([&] {
        return Batch{motion(pixel({38, 42}))};
      })
      .frames(1)
      .check([&](const Frame& frame) {
        EXPECT_EQ(frame.line(PANEL_TEXT, ROOM_ROW), "Dormitory");
        EXPECT_EQ(frame.line(PANEL_TEXT, FPS_ROW), "FPS:60");
        EXPECT_TRUE(logged("Created a new Dormitory"));
      })
      .send([&] {
        return Batch{motion(pixel({41, 42}))};
      })
      .frames(1)
      .check([&](const Frame& frame) {
        EXPECT_EQ(frame.line(PANEL_TEXT, ROOM_ROW), "Cloister") << "just off the new room";
        const Room& placed = *map().room_holder.rooms().back();
        EXPECT_EQ(placed.type, RoomType::DORMITORY);
        EXPECT_EQ(placed.tiles, box_between({36, 40}, {40, 44}));
      });
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Created a new Dormitory"), 2) << "the building's and the new one";
}

TEST_F(ColonyWindow, APropOrderedIsBuiltByABrother) {
  frame_length = LONG_FRAME;
  const Point site{44, 30};
  Steps steps;
  steps.send(keys({SDLK_p}))
      .send([&] { return press(site); })
      .send(keys({SDLK_RETURN}))
      .check([&](const Frame&) { EXPECT_TRUE(holds(site, "Pending Job")); })
      .wait([&] { return holds(site, "Door"); }, frames_for(30))
      .check([&](const Frame&) {
        EXPECT_FALSE(holds(site, "Pending Job"));
        EXPECT_TRUE(logged("Door built at (44, 30)"));
      });
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Completed job + Create Prop"), 1);
}

TEST_F(ColonyWindow, AWallLineIsBuiltAndABrotherGoesAroundIt) {
  frame_length = LONG_FRAME;
  const std::vector<Point> line = vertical_line_between(27, 33, 40);
  Steps steps;
  steps.send(keys({SDLK_w}))
      .send([&] { return drag(line.front(), line.back()); })
      .wait(
          [&] {
            return std::all_of(line.begin(), line.end(), [&](Point p) {
              return !map().tile(p.x, p.y).walkable && !holds(p, "Pending Job");
            });
          },
          frames_for(120))
      .check([&](const Frame&) {
        for (const Point p : line) {
          EXPECT_TRUE(holds(p, "Wall"));
        }
        // From one side of the line to the other, the way leads around an end.
        Actor& walker = *brothers().front();
        walker.place(39, 30);
        map().update();
        const std::vector<Point> path = walker.ai->get_path_to(41, 30);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), (Point{41, 30}));
        for (const Point p : path) {
          EXPECT_TRUE(map().tile(p.x, p.y).walkable) << p.x << "," << p.y;
        }
        EXPECT_GE(path.size(), 6U) << "around the line's end, not through it";
      });
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Completed job + Build Wall"), static_cast<std::ptrdiff_t>(line.size()));
}

TEST_F(ColonyWindow, AFloorBoxIsLaid) {
  frame_length = LONG_FRAME;
  const std::vector<Point> box = box_between({50, 40}, {52, 42});
  Steps steps;
  steps.send(keys({SDLK_f}))
      .send([&] { return drag(box.front(), box.back()); })
      .wait(
          [&] {
            return std::all_of(box.begin(), box.end(), [&](Point p) {
              return holds(p, "Stone Floor") && !holds(p, "Pending Job");
            });
          },
          frames_for(60))
      .check([&](const Frame&) {
        for (const Point p : box) {
          EXPECT_TRUE(map().tile(p.x, p.y).walkable);
        }
      });
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Completed job + Build Floor"), static_cast<std::ptrdiff_t>(box.size()));
}

TEST_F(ColonyWindow, PauseStopsTheCalendarAndEveryBrother) {
  DateTime paused_at{};
  std::vector<Point> cells;
  std::string calendar_shown;
  Steps steps;
  steps.frames(10)
      .send(keys({SDLK_SPACE}))
      .frames(1)
      .check([&](const Frame& frame) {
        paused_at = engine->calendar->get_current_date_time();
        cells = brother_cells();
        calendar_shown = frame.line(PANEL_TEXT, CALENDAR_ROW);
      })
      .frames(60)
      .check([&](const Frame& frame) {
        EXPECT_EQ(engine->calendar->get_current_date_time(), paused_at);
        EXPECT_EQ(brother_cells(), cells);
        EXPECT_EQ(frame.line(PANEL_TEXT, CALENDAR_ROW), calendar_shown);
        EXPECT_EQ(frame.text(84, 26, 6), "Paused");
      })
      .send(keys({SDLK_SPACE}))
      .frames(60)
      .check([&](const Frame&) {
        // A second at 1x: four rounds of turns, a calendar tick each.
        EXPECT_EQ(engine->calendar->get_current_date_time() - paused_at, 4 * Calendar::TICK_LENGTH);
        EXPECT_NE(brother_cells(), cells);
      });
  run(12, steps);
}

TEST_F(ColonyWindow, AFloorOrderedOutOfReachIsCancelled) {
  frame_length = LONG_FRAME;
  const Point site{75, 28};  // in the chapter house
  Steps steps;
  steps
      .check([&](const Frame&) {
        // Walls all round the site: nothing outside can reach it.
        for (const Point p : box_between({74, 27}, {76, 29})) {
          map().tile(p.x, p.y).walkable = p == site;
        }
      })
      .send(keys({SDLK_f}))
      .send([&] { return drag(site, site); })
      .check([&](const Frame&) { EXPECT_TRUE(holds(site, "Pending Job")); })
      .wait([&] { return !holds(site, "Pending Job"); }, frames_for(20))
      .frames(15)
      .check([&](const Frame&) {
        EXPECT_TRUE(logged("Cancelled Build Floor at (75, 28)"));
        EXPECT_FALSE(holds(site, "Stone Floor"));
        for (const Actor* brother : brothers()) {
          const BaseJob* job = dynamic_cast<const Brother&>(*brother->ai).current_job.get();
          EXPECT_TRUE(job == nullptr || job->name == IDLE_JOB_NAME) << brother->name;
        }
      });
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Completed job + Build Floor"), 0);
}

// A maximised window shows the console centred on black; presses, drags and
// releases there, with each tool, order nothing, open nothing and draw
// nothing off the console.
TEST_F(ColonyWindow, PressesInTheMarginsOfAMaximisedWindowAreHarmless) {
  constexpr Point SCREEN{1600, 900};
  // Where the console lies in the window: centred, one pixel a pixel.
  constexpr Point CORNER{(SCREEN.x - 99 * 12) / 2, (SCREEN.y - 52 * 12) / 2};
  const auto on_screen = [&](Point at) {
    const Point p = pixel(at);
    return Point{p.x + CORNER.x, p.y + CORNER.y};
  };
  const std::vector<Point> margins{{20, 400}, {800, 10}, {1590, 300}, {700, 890}, {0, 0}};
  std::size_t rooms = 0;
  const auto nothing_happened = [&](const std::string& when) {
    EXPECT_NE(dynamic_cast<ColonyEventHandler*>(&engine->event_handler()), nullptr)
        << "a menu opened, " << when;
    EXPECT_EQ(
        engine->jobs->queue.count_if([](const auto& job) { return job->name != IDLE_JOB_NAME; }),
        0U)
        << when;
    EXPECT_EQ(map().room_holder.rooms().size(), rooms) << when;
    for (const auto& [cell, colour] : engine->ui->highlight.tiles) {
      EXPECT_TRUE(1 <= cell.x && cell.x <= 73 && 1 <= cell.y && cell.y <= 50)
          << cell.x << "," << cell.y << ", " << when;
    }
  };
  Steps steps;
  steps
      .check([&](const Frame&) {
        SDL_SetWindowSize(TCOD_context_get_sdl_window(window), SCREEN.x, SCREEN.y);
        rooms = map().room_holder.rooms().size();
      })
      .frames(2)
      .send([&] { return Batch{motion(margins.front())}; })
      .check([&](const Frame&) {
        ASSERT_LT(engine->mouse_location.x, 0) << "the pointer lies off the console";
      });
  for (const SDL_Keycode tool : {SDLK_w, SDLK_f, SDLK_r, SDLK_p}) {
    const std::string name(1, static_cast<char>(tool));
    steps.send(keys({tool}));
    for (const Point margin : margins) {
      steps
          .send([&, margin] {
            return Batch{motion(margin), button(SDL_MOUSEBUTTONDOWN, margin),
                         motion({margin.x + 3, margin.y + 2}),
                         button(SDL_MOUSEBUTTONUP, {margin.x + 3, margin.y + 2})};
          })
          .check([&, name](const Frame&) { nothing_happened("pressed in the margin, " + name); })
          // Pressed in the margin, moved over the map, let go there.
          .send([&, margin] {
            return Batch{button(SDL_MOUSEBUTTONDOWN, margin), motion(on_screen({40, 30})),
                         button(SDL_MOUSEBUTTONUP, on_screen({42, 32}))};
          })
          .check([&, name](const Frame&) { nothing_happened("dragged onto the map, " + name); });
    }
    steps.send(keys({SDLK_ESCAPE}));
  }
  const Lines printed = run(12, steps);
  EXPECT_EQ(count(printed, "Created a new Cloister"), 1);
}

// Three hundred brothers stroll for a minute of play at 1x, each taking his
// 240 turns, while the view stays where the player walked it.
TEST_F(ColonyWindow, ThreeHundredBrothersForAMinuteLeaveTheViewWherePlayerLeftIt) {
  frame_length = LONG_FRAME;
  DateTime start{};
  Point pawn{};
  std::vector<std::string> top_rows;
  Steps steps;
  steps.send(keys(std::vector<SDL_Keycode>(14, SDLK_RIGHT)))
      .frames(1)
      .check([&](const Frame& frame) {
        ASSERT_EQ(brothers().size(), 300U);
        ASSERT_EQ((Point{engine->map_render_x, engine->map_render_y}), (Point{12, 5}));
        pawn = engine->map_movement_pawn;
        top_rows = frame.top_rows(1, 73);
        start = engine->calendar->get_current_date_time();
      })
      // At 8x, so that the minute takes 7.5 s.
      .send(keys({SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS}))
      .wait(
          [&] {
            return engine->calendar->get_current_date_time() - start >= 240 * Calendar::TICK_LENGTH;
          },
          frames_for(7.6))
      .check([&](const Frame& frame) {
        EXPECT_EQ((Point{engine->map_render_x, engine->map_render_y}), (Point{12, 5}));
        EXPECT_EQ(engine->map_movement_pawn, pawn);
        // Brothers called to the quire cross some of the rows; the others
        // show the same ground as before.
        const std::vector<std::string> rows = frame.top_rows(1, 73);
        int compared = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          if (rows[i].find('@') == std::string::npos &&
              top_rows[i].find('@') == std::string::npos) {
            EXPECT_EQ(rows[i], top_rows[i]) << "row " << i + 1;
            ++compared;
          }
        }
        EXPECT_GE(compared, 5);
        EXPECT_EQ((Point{engine->player().x, engine->player().y}), (Point{62, 35}));
      });
  const Lines printed = run(300, steps);
  EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                          [](const std::string& line) {
                            return line.find("out of bounds") != std::string::npos;
                          }),
            0);
  // Prime rang as the colony started: each went to the quire, prayed, and
  // strolled in the garth after.
  EXPECT_GE(count(printed, "Completed job + Pray"), 300);
  EXPECT_GT(count(printed, "Completed job + Idle"), 300 * 5);
}

}  // namespace
}  // namespace veskarod::colony_program
