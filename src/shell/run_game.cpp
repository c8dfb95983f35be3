#include "shell/run_game.h"

#include <libtcod/console.h>
#include <libtcod/console_init.h>
#include <libtcod/tileset.h>

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "interface/game_window.h"
#include "interface/input_handlers.h"
#include "platform/held_stderr.h"
#include "platform/one_line.h"
#include "shell/engine.h"
#include "shell/frame_pacer.h"
#include "shell/scenario.h"
#include "shell/screen_check.h"
#include "shell/tileset.h"
#include "world/colours.h"

namespace veskarod {

namespace {

void run_frame_loop(const Program& program, Engine& engine, TCOD_Context& context,
                    TCOD_Console& root) {
  FramePacer pacer;
  const TCOD_ViewportOptions viewport = console_viewport();
  // Play time starts with the first frame, which stands for none.
  std::optional<std::chrono::steady_clock::time_point> last_advance;
  while (!engine.quit_requested()) {
    draw_frame(program, engine, root);
    pacer.before_present();
    TCOD_context_present(&context, &root, &viewport);
    pacer.after_present();
    engine.event_handler().handle_events(context);
    if (engine.quit_requested()) {
      break;
    }
    const std::chrono::steady_clock::time_point now = program.now();
    engine.advance(now - last_advance.value_or(now));
    last_advance = now;
    // Minimised or hidden, the game waits for the window's events instead
    // of drawing and ticking at the display's rate; posters are hidden by
    // their own timers meanwhile.
    wait_while_hidden(context);
  }
}

}  // namespace

void draw_frame(const Program& program, Engine& engine, TCOD_Console& root) {
  TCOD_console_clear(&root);
  engine.event_handler().on_render(root);
  if (program.after_render) {
    program.after_render(engine, root);
  }
}

ProgramStart start_program(const Program& program, const std::string& app_path) {
  ProgramStart start;
  start.tileset = load_tileset(app_path + "/quorvel_12x12.png");
  start.engine = build_engine(program.scenario(), app_path);
  if (program.after_build) {
    program.after_build(*start.engine);
  }
  return start;
}

void announce_start(Engine& engine) { engine.log_message("Starting...", WHITE); }

int run_game(const Program& program, const std::function<std::string()>& app_path,
             std::ostream& errors, const WindowOpener& open_window) {
  try {
    ProgramStart start = start_program(program, app_path());
    const tcod::ContextPtr context = open_window(*start.tileset, program.window);
    const tcod::ConsolePtr root = tcod::new_console(program.window.columns, program.window.rows);
    announce_start(*start.engine);
    start.engine->turn_clock = program.now;
    run_frame_loop(program, *start.engine, *context, *root);
    if (program.at_quit) {
      program.at_quit(*start.engine);
    }
  } catch (const std::exception& error) {
    errors << program.name << ": " << one_line(error.what()) << std::endl;
    return 1;
  }
  return 0;
}

TCOD_ContextParams game_window_params(TCOD_Tileset& tileset, const WindowSpec& window) {
  TCOD_ContextParams params{};
  params.tcod_version = TCOD_COMPILEDVERSION;
  params.columns = window.columns;
  params.rows = window.rows;
  // A zeroed field would pick another renderer.
  params.renderer_type = TCOD_RENDERER_SDL2;
  params.tileset = &tileset;
  params.vsync = true;
  params.window_title = window.title.c_str();
  params.sdl_window_flags = static_cast<int>(game_window_flags);
  // The program's arguments are not handed on: libtcod would act on them.
  params.argc = 0;
  params.argv = nullptr;
  return params;
}

tcod::ContextPtr open_game_window(TCOD_Tileset& tileset, const WindowSpec& window) {
  // What the libraries print while SDL looks for a display (libwayland's
  // complaint about XDG_RUNTIME_DIR, for one) is held back: where none is
  // found, the refusal's one line says it all; otherwise it goes out after.
  HeldStderr library_lines;
  tcod::ContextPtr context;
  try {
    context = tcod::new_context(game_window_params(tileset, window));
  } catch (const std::exception&) {
    // SDL, asked again, says in one line why its video does not start, and
    // that line says it all. Where its video starts, the failure lies
    // elsewhere, and the libraries' lines go out as they may tell more.
    const std::optional<std::string> reason = video_start_failure();
    if (!reason) {
      throw;
    }
    library_lines.drop();
    throw std::runtime_error("cannot open the window: " + *reason);
  }
  try {
    require_screen();
  } catch (...) {
    library_lines.drop();
    throw;
  }
  // Below one screen pixel a pixel the letters garble.
  set_minimum_window_size(*context, window.columns * GLYPH_SIZE, window.rows * GLYPH_SIZE);
  return context;
}

}  // namespace veskarod
