#include "shell/tileset.h"

#include <libtcod/error.h>
#include <libtcod/tileset.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "images/file_io.h"
#include "images/png_reader.h"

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
  const std::string png = read_regular_file(path);
  // The size comes from the header, before anything is decoded: a huge
  // picture is refused for the cost of reading 24 bytes of it.
  const std::optional<PngSize> size = png_size(png);
  if (!size) {
    throw FileError(path + ": not a PNG image (no PNG signature and header)");
  }
  if (size->width != GLYPH_SIZE * 16 || size->height != GLYPH_SIZE * 16) {
    throw FileError(path + ": the image is " + std::to_string(size->width) + " x " +
                    std::to_string(size->height) +
                    " pixels, not 192 x 192: its glyphs are not 12 x 12");
  }
  // Decoded here, within the limits of a 192 x 192 picture, rather than by
  // libtcod's loader, which inflates everything in the file before it looks
  // at how much that was.
  RgbaPicture picture;
  try {
    picture = decode_png(png, size->width, size->height);
  } catch (const PngError& error) {
    throw FileError(path + ": " + error.what());
  }
  std::vector<TCOD_ColorRGBA> pixels(picture.rgba.size() / 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = {picture.rgba[4 * i], picture.rgba[4 * i + 1], picture.rgba[4 * i + 2],
                 picture.rgba[4 * i + 3]};
  }
  TilesetPtr tileset{TCOD_tileset_load_raw(static_cast<int>(picture.width),
                                           static_cast<int>(picture.height), pixels.data(), 16, 16,
                                           256, TCOD_CHARMAP_CP437)};
  if (!tileset) {
    throw FileError(path + ": cannot load the tileset: " + libtcod_reason());
  }
  return tileset;
}

std::optional<PngSize> png_size(std::string_view bytes) {
  // The signature, then the first chunk, which must be IHDR: its length
  // (13), its type, then width and height, big-endian.
  static constexpr std::string_view signature{"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16};
  if (bytes.size() < signature.size() + 8 || bytes.substr(0, signature.size()) != signature) {
    return std::nullopt;
  }
  const auto u32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
  };
  return PngSize{u32(signature.size()), u32(signature.size() + 4)};
}

}  // namespace veskarod
