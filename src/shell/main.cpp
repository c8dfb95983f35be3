#include <libtcod/console.h>
#include <libtcod/console_init.h>
#include <libtcod/context.h>
#include <libtcod/context_init.h>
#include <libtcod/tileset.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "interface/game_window.h"
#include "interface/input_handlers.h"
#include "platform/application_path.h"
#include "platform/one_line.h"
#include "shell/engine.h"
#include "shell/frame_pacer.h"
#include "shell/tileset.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace {

constexpr int screen_width = 75;
constexpr int screen_height = 52;
constexpr int map_width = 200;
constexpr int map_height = 150;

tcod::ContextPtr open_window(TCOD_Tileset& tileset) {
  TCOD_ContextParams params{};
  params.tcod_version = TCOD_COMPILEDVERSION;
  params.columns = screen_width;
  params.rows = screen_height;
  // A zeroed field would pick another renderer.
  params.renderer_type = TCOD_RENDERER_SDL2;
  params.tileset = &tileset;
  params.vsync = true;
  params.window_title = "Veskarod";
  params.sdl_window_flags = static_cast<int>(veskarod::game_window_flags);
  // The program's arguments are not handed on: libtcod would act on them.
  params.argc = 0;
  params.argv = nullptr;
  return tcod::new_context(params);
}

void run_frame_loop(veskarod::Engine& engine, TCOD_Context& context, TCOD_Console& root) {
  veskarod::FramePacer pacer;
  const TCOD_ViewportOptions viewport = veskarod::console_viewport();
  while (!engine.quit_requested()) {
    TCOD_console_clear(&root);
    engine.event_handler().on_render(root);
    pacer.before_present();
    TCOD_context_present(&context, &root, &viewport);
    pacer.after_present();
    engine.event_handler().handle_events(context);
    if (engine.quit_requested()) {
      break;
    }
    engine.update();
  }
}

}  // namespace

int main() {
  // With its output piped into a reader that has gone (head, a closed
  // terminal), a diagnostic line would end the game by SIGPIPE; ignored, the
  // write just fails and the stream drops what follows.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const std::string app_path = veskarod::get_app_path();
    const veskarod::TilesetPtr tileset = veskarod::load_tileset(app_path + "/quorvel_12x12.png");
    auto player = std::make_unique<veskarod::Actor>(veskarod::entity_factories::player);
    veskarod::Engine engine(std::move(player), map_width, map_height, app_path);

    const tcod::ContextPtr context = open_window(*tileset);
    veskarod::set_minimum_window_size(*context, screen_width * veskarod::GLYPH_SIZE,
                                      screen_height * veskarod::GLYPH_SIZE);
    const tcod::ConsolePtr root = tcod::new_console(screen_width, screen_height);
    engine.message_log.add_message("Starting...", veskarod::WHITE);
    run_frame_loop(engine, *context, *root);
  } catch (const std::exception& error) {
    std::cerr << "veskarod: " << veskarod::one_line(error.what()) << std::endl;
    return 1;
  }
  return 0;
}
