#pragma once

#include <SDL.h>
#include <libtcod/console.h>
#include <libtcod/context.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "common/sdl_events.h"
#include "shell/run_game.h"
#include "shell/tileset.h"
#include "world/utility.h"

namespace veskarod::testing {

// A libtcod window on SDL's dummy video driver, which needs no display.
inline tcod::ContextPtr open_dummy_window(TCOD_Tileset& tileset, const WindowSpec& window) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const TCOD_ContextParams params = game_window_params(tileset, window);
#if defined(__SANITIZE_ADDRESS__)
  // libtcod 1.18.1's SDL renderer never frees its glyph atlas, which keeps
  // the tileset alive with it: a leak of the library, not of the game.
  const __lsan::ScopedDisabler libtcod_keeps_its_atlas;
#endif
  return tcod::new_context(params);
}

// One presented frame: the glyph and colours of every cell.
struct Frame {
  int width = 0;
  std::vector<TCOD_ConsoleTile> tiles;

  const TCOD_ConsoleTile& at(int x, int y) const {
    return tiles[static_cast<std::size_t>(y * width + x)];
  }
  // Row y from column x, `count` cells, as UTF-8 text.
  std::string text(int x, int y, int count) const {
    std::string out;
    for (int i = x; i < x + count; ++i) {
      const auto code = static_cast<std::uint32_t>(at(i, y).ch);
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    return out;
  }
  // Row y from column x to the console's right edge, trailing blanks cut.
  std::string line(int x, int y) const {
    std::string out = text(x, y, width - x);
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }
  // The rows of the viewport's top part, far from the player and the workers.
  std::vector<std::string> top_rows(int x, int count) const {
    std::vector<std::string> rows;
    for (int y = 1; y <= 20; ++y) {
      rows.push_back(text(x, y, count));
    }
    return rows;
  }
};

// The pixel at the middle of console cell `cell`, in a window showing the
// console at one screen pixel per console pixel from its top-left corner.
inline Point pixel_of(Point cell) {
  return {cell.x * GLYPH_SIZE + GLYPH_SIZE / 2, cell.y * GLYPH_SIZE + GLYPH_SIZE / 2};
}

// A window's present, as libtcod's context holds it.
using Present = decltype(TCOD_Context::c_present_);

// Runs the program over the shipped application directory on the dummy
// driver, its window presenting through `present`, which is handed the
// window's own present in `real`.
inline int run_presenting(const Program& program, std::ostream& errors, Present present,
                          Present& real) {
  return run_game(
      program, [] { return std::string(VESKAROD_TEST_APP_DIR); }, errors,
      [present, &real](TCOD_Tileset& tileset, const WindowSpec& window) {
        tcod::ContextPtr context = open_dummy_window(tileset, window);
        real = context->c_present_;
        context->c_present_ = present;
        return context;
      });
}

// Runs a program's real frame loop on the dummy driver and hands it, after
// each presented frame, the next batch of events, as if they had come from
// the window.
class FrameScript {
 public:
  using Batch = std::vector<SDL_Event>;
  // Called after each presented frame with the frame and the window; returns
  // the next batch of events, or nothing to close the window.
  using Step = std::function<std::optional<Batch>(const Frame& frame, TCOD_Context& window)>;

  // Keys pressed after each presented frame, one batch a frame; after the
  // last batch the window is closed. Every frame is kept.
  explicit FrameScript(std::vector<std::vector<SDL_Keycode>> key_batches) : keep_frames_(true) {
    step_ = [this, batches = std::move(key_batches)](const Frame&,
                                                     TCOD_Context&) -> std::optional<Batch> {
      const std::size_t n = frames_.size() - 1;
      if (n >= batches.size()) {
        return std::nullopt;
      }
      Batch batch;
      for (const SDL_Keycode key : batches[n]) {
        batch.push_back(sdl_events::key(key));
      }
      return batch;
    };
  }
  // Events as `step` gives them; only the last frame is kept.
  explicit FrameScript(Step step) : step_(std::move(step)), keep_frames_(false) {}

  // Runs the program over the shipped application directory through the
  // script.
  int run(std::ostream& errors, const Program& program) {
    running_ = this;
    const int status = run_presenting(program, errors, scripted_present, real_present_);
    running_ = nullptr;
    return status;
  }

  // The frame presented just before batch `n`'s events were pushed.
  const Frame& before(std::size_t n) const { return frames_.at(n); }
  // The last frame presented.
  const Frame& last() const { return frames_.back(); }
  // How many frames were presented.
  std::size_t frames() const { return presented_; }

 private:
  static TCOD_Error scripted_present(TCOD_Context* __restrict context,
                                     const TCOD_Console* __restrict console,
                                     const TCOD_ViewportOptions* __restrict viewport) {
    const TCOD_Error result = real_present_(context, console, viewport);
    FrameScript& script = *running_;
    Frame frame{console->w, {console->tiles, console->tiles + console->elements}};
    if (script.keep_frames_ || script.frames_.empty()) {
      script.frames_.push_back(std::move(frame));
    } else {
      script.frames_.back() = std::move(frame);
    }
    ++script.presented_;
    const std::optional<Batch> batch = script.step_(script.frames_.back(), *context);
    if (batch) {
      for (SDL_Event event : *batch) {
        SDL_PushEvent(&event);
      }
    } else {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return result;
  }

  static inline FrameScript* running_ = nullptr;
  static inline Present real_present_ = nullptr;

  Step step_;
  bool keep_frames_;
  std::vector<Frame> frames_;
  std::size_t presented_ = 0;
};

}  // namespace veskarod::testing
