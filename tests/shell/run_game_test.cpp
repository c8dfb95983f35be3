// The whole game in-process: the start-ups it refuses, and the real frame
// loop driven by a script of synthetic events on SDL's dummy video driver,
// with every presented frame kept as text.
#include "shell/run_game.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <libtcod/console.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "colony/calendar.h"
#include "common/bare_scenario.h"
#include "common/frame_script.h"
#include "common/xp_test_helpers.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "shell/screen_check.h"
#include "world/colours.h"

namespace veskarod {
namespace {

namespace fs = std::filesystem;
using testing::Frame;
using testing::FrameScript;
using testing::open_dummy_window;
using testing::Present;
using testing::run_presenting;

// Sets an environment variable (or unsets it, for nothing) for the object's
// life, and puts the old value back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    set(value);
  }
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The game as its program runs it.
Program game() {
  return {.name = "veskarod",
          .scenario = [] { return std::make_unique<MonasteryScenario>(); },
          .window = GAME_WINDOW};
}

// A copy of the shipped application directory, to break files in.
class AppCopy {
 public:
  // The copy lies in a folder of the given name in a fresh directory.
  explicit AppCopy(const std::string& name = "app") : path_(dir_.path() / name) {
    const fs::path shipped = VESKAROD_TEST_APP_DIR;
    fs::create_directory(path_);
    fs::copy_file(shipped / "quorvel_12x12.png", path_ / "quorvel_12x12.png");
    fs::copy(shipped / "data", path_ / "data", fs::copy_options::recursive);
  }
  const fs::path& path() const { return path_; }

 private:
  test::TempDir dir_;
  fs::path path_;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

struct RefusedCase {
  const char* name;
  const char* file;                               // relative to the application directory
  std::function<void(const fs::path&)> break_it;  // done to that file
  const char* complaint;
};

void remove_file(const fs::path& path) { fs::remove(path); }

std::vector<RefusedCase> refused_cases() {
  return {
      {"MissingTileset", "quorvel_12x12.png", remove_file, "cannot open"},
      {"MissingPoster", "data/clue3.xp", remove_file, "cannot open"},
      {"FifoTileset", "quorvel_12x12.png",
       [](const fs::path& path) {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
       },
       "is a FIFO"},
      {"DirectoryInPlaceOfAPoster", "data/artefact2.xp",
       [](const fs::path& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       "is a directory"},
      {"TilesetThatIsNoPng", "quorvel_12x12.png",
       [](const fs::path& path) { test::write_file(path, "GIF89a, not a tileset"); }, ""},
      {"PosterThatIsNoGzip", "data/clue1.xp",
       [](const fs::path& path) { test::write_file(path, "plain text, not an image"); }, ""},
      {"TruncatedPoster", "data/gridTL.xp",
       [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }, ""},
  };
}

class RefusedStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStart, StopsWithOneLineNamingTheFileAndNoWindow) {
  const AppCopy app;
  const fs::path file = app.path() / GetParam().file;
  GetParam().break_it(file);
  std::ostringstream errors;
  int windows_opened = 0;
  const int status = run_game(
      game(), [&] { return app.path().string(); }, errors,
      [&](TCOD_Tileset& tileset, const WindowSpec& window) {
        ++windows_opened;
        return open_dummy_window(tileset, window);
      });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(windows_opened, 0);
  const std::vector<std::string> lines = lines_of(errors.str());
  ASSERT_EQ(lines.size(), 1u) << errors.str();
  EXPECT_EQ(lines[0].rfind("veskarod: " + file.string() + ": ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().complaint), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStart, ::testing::ValuesIn(refused_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedStart, APathWithALineBreakIsNamedOnOneLine) {
  const AppCopy app("two\nlines");
  fs::remove(app.path() / "data/clue2.xp");
  std::ostringstream errors;
  EXPECT_EQ(run_game(
                game(), [&] { return app.path().string(); }, errors, open_dummy_window),
            1);
  const std::vector<std::string> lines = lines_of(errors.str());
  ASSERT_EQ(lines.size(), 1u) << errors.str();
  EXPECT_NE(lines[0].find("two\\nlines/data/clue2.xp: cannot open"), std::string::npos) << lines[0];
}

TEST(RefusedStart, AnApplicationPathThatCannotBeFoundIsOneLine) {
  std::ostringstream errors;
  const int status = run_game(
      game(),
      []() -> std::string { throw std::runtime_error("cannot find the running executable"); },
      errors,
      [](TCOD_Tileset&, const WindowSpec&) -> tcod::ContextPtr {
        throw std::logic_error("never called");
      });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors.str(), "veskarod: cannot find the running executable\n");
}

// Without a display SDL falls back by itself to a video driver that shows
// nothing; the game, on its real window opener, stops instead of running
// unseen.
struct NoDisplayCase {
  const char* name;
  std::optional<std::string> display;
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, StopsWithOneLineBeforeTheFirstFrame) {
  const ScopedEnv display("DISPLAY", GetParam().display);
  const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  std::ostringstream errors;
  int status = 0;
  {
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler libtcod_keeps_its_atlas;
#endif
    status = run_game(
        game(), [] { return std::string(VESKAROD_TEST_APP_DIR); }, errors, open_game_window);
  }
  EXPECT_EQ(status, 1);
  const std::vector<std::string> lines = lines_of(errors.str());
  ASSERT_EQ(lines.size(), 1u) << errors.str();
  EXPECT_EQ(lines[0].rfind("veskarod: cannot open the window: no display", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay,
                         ::testing::Values(NoDisplayCase{"DisplayUnset", std::nullopt},
                                           NoDisplayCase{"DisplayOfNoServer", ":999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequireScreen, TakesAScreenlessDriverThatWasAskedFor) {
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
  EXPECT_NO_THROW(require_screen());
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_THROW(require_screen(), std::runtime_error);
  SDL_VideoQuit();
  EXPECT_THROW(require_screen(), std::runtime_error);
}

// SDL falls back by itself to either of the drivers it has that show nothing;
// running on one nobody asked for is refused, naming it. (That a driver
// showing a window is taken, the end-to-end tests show on Xvfb.)
TEST(RequireScreen, RefusesEveryScreenlessDriverItFallsBackTo) {
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  for (const std::string screenless : {"dummy", "offscreen"}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, screenless.c_str());
    ASSERT_EQ(SDL_VideoInit(nullptr), 0) << screenless << ": " << SDL_GetError();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    try {
      require_screen();
      ADD_FAILURE() << screenless << " was taken for a screen";
    } catch (const std::runtime_error& refusal) {
      EXPECT_NE(std::string(refusal.what()).find('"' + screenless + '"'), std::string::npos)
          << refusal.what();
    }
    SDL_VideoQuit();
  }
}

TEST(FrameLoop, AWalkScrollsTheViewADigTurnsTheGroundAndVShowsTheHistory) {
  random_source::seed(7);
  std::vector<std::vector<SDL_Keycode>> batches(12, {SDLK_RIGHT});  // to the cage's bound
  batches.push_back({SDLK_RIGHT});                                  // 12: scrolls
  batches.push_back({SDLK_d});                                      // 13: digs
  batches.push_back({SDLK_LEFT});                                   // 14: off the dug cell
  batches.push_back({SDLK_v});                                      // 15: the history
  batches.push_back({SDLK_x});                                      // 16: closes it
  batches.push_back({});                                            // 17
  FrameScript script(batches);
  std::ostringstream errors;
  ASSERT_EQ(script.run(errors, game()), 0) << errors.str();
  ASSERT_EQ(script.frames(), batches.size() + 1);
  EXPECT_EQ(errors.str(), "");

  const Frame& start = script.before(0);
  EXPECT_EQ(start.at(39, 31).ch, '@');
  const Frame& at_bound = script.before(12);
  EXPECT_EQ(at_bound.at(51, 31).ch, '@');
  EXPECT_EQ(at_bound.top_rows(1, 73), start.top_rows(1, 73)) << "the view scrolled early";

  // The thirteenth step moves the view, not the player: one column left.
  const Frame& scrolled = script.before(13);
  EXPECT_EQ(scrolled.at(51, 31).ch, '@');
  EXPECT_EQ(scrolled.top_rows(1, 72), at_bound.top_rows(2, 72));
  EXPECT_NE(scrolled.top_rows(1, 72), at_bound.top_rows(1, 72));

  // The dug cell, stepped off, shows wet mud.
  const Frame& stepped_off = script.before(15);
  EXPECT_EQ(stepped_off.at(50, 31).ch, '@');
  const Rgb8 mud = to_rgb8(WET_MUD_BROWN);
  EXPECT_EQ(stepped_off.at(51, 31).bg, (TCOD_ColorRGBA{mud.r, mud.g, mud.b, 255}));
  EXPECT_NE(scrolled.at(51, 31).bg, stepped_off.at(51, 31).bg) << "the ground was mud before";

  const Frame& history = script.before(16);
  EXPECT_EQ(history.text(30, 3, 15), "Message history");
  EXPECT_EQ(history.text(4, 46, 11), "Starting...");
  EXPECT_EQ(stepped_off.text(30, 3, 15), at_bound.text(30, 3, 15));

  // Closed, the map is back as it was before V.
  const Frame& closed = script.before(17);
  EXPECT_EQ(closed.top_rows(1, 73), stepped_off.top_rows(1, 73));
  EXPECT_EQ(closed.at(50, 31).ch, '@');
}

TEST(FrameLoop, AProgramDrawsOverEveryFrameAndTheGameTicksOnceAFrame) {
  const Rgb8 mark = to_rgb8(RED);
  std::vector<std::chrono::seconds> clock_at_frame;
  int frames_drawn = 0;
  Program program = game();
  // Over the player's cell, so the mark shows it is drawn after the mode.
  program.after_render = [&](Engine& engine, TCOD_Console& root) {
    ++frames_drawn;
    root.tiles[31 * root.w + 39] = TCOD_ConsoleTile{'#', {mark.r, mark.g, mark.b, 255}, {}};
    clock_at_frame.push_back(engine.calendar->get_current_date_time() -
                             Calendar::start_date_time());
  };
  // However long a frame stands for, the game's world ticks once.
  std::chrono::steady_clock::time_point now{};
  program.now = [&] { return now += std::chrono::seconds(3); };
  FrameScript script(std::vector<std::vector<SDL_Keycode>>(4));
  std::ostringstream errors;
  ASSERT_EQ(script.run(errors, program), 0) << errors.str();
  ASSERT_EQ(script.frames(), 5U);
  EXPECT_EQ(frames_drawn, 5);
  for (std::size_t n = 0; n < script.frames(); ++n) {
    EXPECT_EQ(script.before(n).at(39, 31).ch, '#') << "frame " << n;
  }
  const std::chrono::seconds tick = Calendar::TICK_LENGTH;
  EXPECT_EQ(clock_at_frame,
            (std::vector<std::chrono::seconds>{{}, tick, 2 * tick, 3 * tick, 4 * tick}));
}

// A world with a pace of its own moves by the time each frame stands for, on
// the program's clock: the first frame stands for none.
TEST(FrameLoop, APacedWorldAdvancesByTheTimeBetweenFrames) {
  std::vector<std::chrono::seconds> clock_at_frame;
  Program program = game();
  program.scenario = [] {
    return std::make_unique<testing::BareScenario>(MovementBounds::MAP, true);
  };
  program.after_render = [&](Engine& engine, TCOD_Console&) {
    clock_at_frame.push_back(engine.calendar->get_current_date_time() -
                             Calendar::start_date_time());
  };
  // A round of turns, and a calendar tick, every quarter second at 1x.
  using std::chrono_literals::operator""ms;
  const std::vector<std::chrono::milliseconds> frame_lengths{0ms, 250ms, 125ms, 125ms};
  std::size_t reads = 0;
  std::chrono::steady_clock::time_point now{};
  program.now = [&] { return now += frame_lengths.at(reads++); };
  FrameScript script(std::vector<std::vector<SDL_Keycode>>(4));
  std::ostringstream errors;
  ASSERT_EQ(script.run(errors, program), 0) << errors.str();
  const std::chrono::seconds tick = Calendar::TICK_LENGTH;
  EXPECT_EQ(clock_at_frame, (std::vector<std::chrono::seconds>{{}, {}, tick, tick, 2 * tick}))
      << "two frames of an eighth of a second make one round between them";
  EXPECT_EQ(reads, 4U) << "one read a frame but the last, which the close ends";
}

// Hides the window on the first frame; another thread wakes the frame loop
// 400 ms later, time enough for a loop that does not wait to draw a score of
// frames; the frame that wake brings shows the window again, and five frames
// after that the window is closed. Whether a frame came before the wake is
// told by the order of events, not by the clock.
class HiddenWindowScript {
 public:
  static constexpr std::chrono::milliseconds HIDDEN_FOR{400};

  int run(std::ostream& errors) {
    running_ = this;
    const int status = run_presenting(game(), errors, scripted_present, real_present_);
    running_ = nullptr;
    if (waker_.joinable()) {
      waker_.join();
    }
    return status;
  }

  int frames_while_hidden = 0;  // presented after the hiding frame, before the showing one
  int frames_shown_again = 0;

 private:
  static TCOD_Error scripted_present(TCOD_Context* __restrict context,
                                     const TCOD_Console* __restrict console,
                                     const TCOD_ViewportOptions* __restrict viewport) {
    const TCOD_Error result = real_present_(context, console, viewport);
    HiddenWindowScript& script = *running_;
    SDL_Window* window = TCOD_context_get_sdl_window(context);
    if (!script.hidden_) {
      SDL_HideWindow(window);
      script.hidden_ = true;
      script.waker_ = std::thread([&script] {
        std::this_thread::sleep_for(HIDDEN_FOR);
        script.woken_ = true;
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
      });
    } else if (!script.shown_) {
      if (script.woken_.load()) {
        SDL_ShowWindow(window);
        script.shown_ = true;
      } else {
        ++script.frames_while_hidden;
      }
    } else if (++script.frames_shown_again == 5) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return result;
  }

  static inline HiddenWindowScript* running_ = nullptr;
  static inline Present real_present_ = nullptr;

  bool hidden_ = false;
  std::atomic<bool> woken_{false};
  bool shown_ = false;
  std::thread waker_;
};

TEST(FrameLoop, AHiddenWindowWaitsForItsEventsAndDrawsAgainOnceShown) {
  HiddenWindowScript script;
  std::ostringstream errors;
  ASSERT_EQ(script.run(errors), 0) << errors.str();
  // Drawn at the display's rate, the hidden window would have had some 24.
  EXPECT_EQ(script.frames_while_hidden, 0);
  EXPECT_EQ(script.frames_shown_again, 5);
}

}  // namespace
}  // namespace veskarod
