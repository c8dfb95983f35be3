// make_icon: draws a REXPaint picture through the game's tileset, as the
// game's window would show it, and writes it as a square PNG icon of the given
// size: scaled up by whole factors only, so the glyphs stay crisp, and centred
// on the background colour of the picture's top-left cell.
//
//   make_icon TILESET.png PICTURE.xp SIZE OUTPUT.png

#include <libtcod.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "console_render.h"
#include "png_writer.h"
#include "square_fit.h"

namespace {

struct ConsoleDeleter {
  void operator()(TCOD_Console* console) const { TCOD_console_delete(console); }
};

void make_icon(const std::string& tileset_png, const std::string& picture_xp, int size,
               const std::string& output_png) {
  const std::unique_ptr<TCOD_Console, ConsoleDeleter> picture{
      TCOD_console_from_xp(picture_xp.c_str())};
  if (!picture) throw std::runtime_error("cannot read " + picture_xp + ": " + TCOD_get_error());
  const TCOD_ColorRGBA corner = picture->tiles[0].bg;
  const std::uint8_t fill[4] = {corner.r, corner.g, corner.b, 255};
  const veskarod::tileset::RgbaImage art = veskarod::tileset::render_console(tileset_png, *picture);
  veskarod::tileset::write_png(veskarod::icon::fit_square(art, size, fill), output_png);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc != 5) {
      throw std::runtime_error("usage: make_icon TILESET.png PICTURE.xp SIZE OUTPUT.png");
    }
    make_icon(argv[1], argv[2], std::stoi(argv[3]), argv[4]);
  } catch (const std::exception& error) {
    std::cerr << "make_icon: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
