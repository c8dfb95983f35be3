// Feeds arbitrary bytes to the PNG reader, asking for the size the data's
// header declares when that is small, else for the tileset's size. PngError
// is the expected answer to most inputs; anything else (crash, sanitizer
// report, another exception, or a picture not of the size asked for) is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "images/png_reader.h"

namespace {

constexpr std::uint32_t largest_side = 256;
constexpr std::uint32_t tileset_side = 192;

std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Width and height from where a header would hold them (after the signature
// and the first chunk's length and type), when both are 1 to 256.
std::pair<std::uint32_t, std::uint32_t> size_to_ask(std::string_view bytes) {
  if (bytes.size() >= 24) {
    const std::uint32_t width = u32_at(bytes, 16);
    const std::uint32_t height = u32_at(bytes, 20);
    if (width >= 1 && width <= largest_side && height >= 1 && height <= largest_side) {
      return {width, height};
    }
  }
  return {tileset_side, tileset_side};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto [width, height] = size_to_ask(bytes);
  try {
    const veskarod::RgbaPicture picture = veskarod::decode_png(bytes, width, height);
    if (picture.width != width || picture.height != height ||
        picture.rgba.size() != std::size_t{width} * height * 4) {
      __builtin_trap();
    }
  } catch (const veskarod::PngError&) {
  }
  return 0;
}
