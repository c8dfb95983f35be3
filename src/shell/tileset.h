#pragma once

#include <memory>
#include <string>

struct TCOD_Tileset;

namespace veskarod {

struct TilesetDeleter {
  void operator()(TCOD_Tileset* tileset) const;
};
using TilesetPtr = std::unique_ptr<TCOD_Tileset, TilesetDeleter>;

// The glyph size the window is laid out for: 75 x 52 cells make 900 x 624 pixels.
inline constexpr int GLYPH_SIZE = 12;

// Loads a PNG of 16 x 16 glyphs in code page 437 order. A file that is
// missing, not a PNG, or whose glyphs are not 12 x 12 pixels is an error
// naming the file.
TilesetPtr load_tileset(const std::string& path);

}  // namespace veskarod
