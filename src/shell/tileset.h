#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TCOD_Tileset;

namespace veskarod {

struct TilesetDeleter {
  void operator()(TCOD_Tileset* tileset) const;
};
using TilesetPtr = std::unique_ptr<TCOD_Tileset, TilesetDeleter>;

// The glyph size the window is laid out for: 75 x 52 cells make 900 x 624 pixels.
inline constexpr int GLYPH_SIZE = 12;

// Loads a PNG of 16 x 16 glyphs in code page 437 order. A file that is
// missing, not a regular file, too big, not a PNG, or whose glyphs are not
// 12 x 12 pixels, or whose PNG data is bad in any way throws FileError naming
// the file; the size is checked from the PNG header before any decoding, and
// the decoding needs no more memory than a 192 x 192 picture.
TilesetPtr load_tileset(const std::string& path);

// A picture's size in pixels, as its PNG header states it.
struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size from the PNG signature and header at the start of bytes, or
// nothing when they are not there.
std::optional<PngSize> png_size(std::string_view bytes);

}  // namespace veskarod
