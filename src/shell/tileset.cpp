#include "shell/tileset.h"

#include <libtcod/error.h>
#include <libtcod/tileset.h>

#include <stdexcept>

namespace veskarod {

void TilesetDeleter::operator()(TCOD_Tileset* tileset) const { TCOD_tileset_delete(tileset); }

namespace {
// libtcod's error text starts with a line naming its own source file; keep
// what follows, on one line.
std::string libtcod_reason() {
  std::string text = TCOD_get_error();
  if (const auto first_break = text.find('\n'); first_break != std::string::npos) {
    text.erase(0, first_break + 1);
  }
  for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    text.replace(at, 1, " ");
  }
  return text;
}
}  // namespace

TilesetPtr load_tileset(const std::string& path) {
  TilesetPtr tileset{TCOD_tileset_load(path.c_str(), 16, 16, 256, TCOD_CHARMAP_CP437)};
  if (!tileset) {
    throw std::runtime_error(path + ": cannot load the tileset: " + libtcod_reason());
  }
  const int width = TCOD_tileset_get_tile_width_(tileset.get());
  const int height = TCOD_tileset_get_tile_height_(tileset.get());
  if (width != GLYPH_SIZE || height != GLYPH_SIZE) {
    throw std::runtime_error(path + ": the tileset's glyphs are " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels, not 12 x 12 (the image must be " +
                             "192 x 192)");
  }
  return tileset;
}

}  // namespace veskarod
