// Opens the game's window the way the game does, presents one frame, and then
// waits for the window to be closed (or SIGTERM, which SDL turns into a quit).
// The frame is one line of text, or with --full every cell filled with a
// glyph and colours of its own, as many cells as the game's first frame draws.
// Usage: first_frame_probe [--full] TILESET_PNG
#include <SDL.h>
#include <libtcod/console.h>
#include <libtcod/console_init.h>
#include <libtcod/console_printing.h>
#include <libtcod/context.h>
#include <libtcod/context_init.h>
#include <libtcod/error.h>
#include <libtcod/tileset.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool full = argc == 3 && std::strcmp(argv[1], "--full") == 0;
  if (argc != 2 && !full) {
    std::fprintf(stderr, "usage: %s [--full] TILESET_PNG\n", argv[0]);
    return 2;
  }
  const char* tileset_path = argv[argc - 1];
  TCOD_Tileset* tileset = TCOD_tileset_load(tileset_path, 16, 16, 256, TCOD_CHARMAP_CP437);
  if (tileset == nullptr) {
    std::fprintf(stderr, "first_frame_probe: %s: %s\n", tileset_path, TCOD_get_error());
    return 1;
  }
  TCOD_ContextParams params{};
  params.tcod_version = TCOD_COMPILEDVERSION;
  params.columns = 75;
  params.rows = 52;
  params.renderer_type = TCOD_RENDERER_SDL2;
  params.tileset = tileset;
  params.vsync = true;
  params.window_title = "first frame probe";
  TCOD_Context* context = nullptr;
  if (TCOD_context_new(&params, &context) < 0) {
    std::fprintf(stderr, "first_frame_probe: %s\n", TCOD_get_error());
    return 1;
  }
  TCOD_Console* console = TCOD_console_new(75, 52);
  // Something on screen, so the watcher can tell a drawn frame from a blank one.
  TCOD_console_printf(console, 1, 1, "first frame");
  if (full) {
    for (int y = 0; y < console->h; ++y) {
      for (int x = 0; x < console->w; ++x) {
        const auto shade = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
        console->tiles[y * console->w + x] = TCOD_ConsoleTile{
            TCOD_CHARMAP_CP437[(x * 31 + y * 17) % 256 | 1],
            {255, shade, static_cast<std::uint8_t>(255 - shade), 255},
            {shade, static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 4), 255}};
      }
    }
  }
  TCOD_context_present(context, console, nullptr);

  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
  TCOD_console_delete(console);
  TCOD_context_delete(context);
  TCOD_tileset_delete(tileset);
  return 0;
}
