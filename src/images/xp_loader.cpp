#include "images/xp_loader.h"

#include <algorithm>
#include <string>

namespace veskarod {

const std::array<std::int32_t, 256> cp437 = {
    // 0x00
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20 to 0x7F: ASCII, with 0x7F left as itself
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

namespace {

constexpr std::size_t layer_header_bytes = layer_width_bytes + layer_height_bytes;
constexpr std::size_t image_header_bytes = version_bytes + layer_count_bytes;

std::uint32_t read_u32(std::string_view bytes, std::size_t at, bool reverse_endian) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t index = reverse_endian ? at + 3 - i : at + i;
    value = value << 8 | static_cast<unsigned char>(bytes[index]);
  }
  return value;
}

Rgb8 read_rgb(std::string_view bytes, std::size_t at) {
  return Rgb8{static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]),
              static_cast<unsigned char>(bytes[at + 2])};
}

std::string cell_name(std::uint32_t x, std::uint32_t y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

namespace {

// Decodes the cell at `at`; the caller has made sure its 10 bytes are there.
graphic_dt decode_cell(std::string_view bytes, std::size_t at, bool reverse_endian) {
  const std::uint32_t code = read_u32(bytes, at, reverse_endian);
  if (code >= cp437.size()) {
    throw XpFormatError("character code " + std::to_string(code) +
                        " is outside code page 437 (0 to 255)");
  }
  return graphic_dt{cp437[code], read_rgb(bytes, at + layer_keycode_bytes),
                    read_rgb(bytes, at + layer_keycode_bytes + layer_fore_rgb_bytes)};
}

}  // namespace

graphic_dt parse_individual_cell(std::string_view bytes, bool reverse_endian) {
  if (bytes.size() < layer_cell_bytes) {
    throw XpFormatError("cell needs " + std::to_string(layer_cell_bytes) + " bytes but only " +
                        std::to_string(bytes.size()) + " remain");
  }
  return decode_cell(bytes, 0, reverse_endian);
}

XpLayer parse_layer(std::string_view bytes, bool reverse_endian) {
  if (bytes.size() < layer_header_bytes) {
    throw XpFormatError("layer header needs " + std::to_string(layer_header_bytes) +
                        " bytes but only " + std::to_string(bytes.size()) + " remain");
  }
  XpLayer layer;
  layer.width = read_u32(bytes, 0, reverse_endian);
  layer.height = read_u32(bytes, layer_width_bytes, reverse_endian);
  // Both factors are below 2^32, so their product fits in 64 bits; the byte
  // count is compared by division so that it cannot overflow either.
  const std::uint64_t cell_count = std::uint64_t{layer.width} * layer.height;
  const std::size_t cell_bytes_left = bytes.size() - layer_header_bytes;
  if (cell_count > cell_bytes_left / layer_cell_bytes) {
    throw XpFormatError("layer of " + std::to_string(layer.width) + " x " +
                        std::to_string(layer.height) + " cells needs " +
                        std::to_string(cell_count) + " x " + std::to_string(layer_cell_bytes) +
                        " bytes but only " + std::to_string(cell_bytes_left) + " remain");
  }
  layer.cells.reserve(static_cast<std::size_t>(cell_count));
  std::size_t at = layer_header_bytes;
  // A layer of width 2^32 - 1 and height 0 is legal; without this test it
  // would spin through billions of empty columns.
  const std::uint32_t columns = cell_count == 0 ? 0 : layer.width;
  // The size test above covers every cell, so cells are decoded in place.
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  try {
    for (x = 0; x < columns; ++x) {
      for (y = 0; y < layer.height; ++y) {
        layer.cells.push_back(decode_cell(bytes, at, reverse_endian));
        at += layer_cell_bytes;
      }
    }
  } catch (const XpFormatError& e) {
    throw XpFormatError(cell_name(x, y) + " at layer byte " + std::to_string(at) + ": " + e.what());
  }
  return layer;
}

XpImage load_xp_string(std::string_view data, bool reverse_endian) {
  if (data.size() < image_header_bytes) {
    throw XpFormatError("image header needs " + std::to_string(image_header_bytes) +
                        " bytes but the data has only " + std::to_string(data.size()));
  }
  XpImage image;
  image.version = read_u32(data, 0, reverse_endian);
  image.layer_count = read_u32(data, version_bytes, reverse_endian);
  // The count comes from the file, so it is trusted no further than the
  // bytes go: every layer takes at least its header, which bounds the layers
  // kept (and the room set aside for them) by what the data can hold.
  const std::size_t most_layers = (data.size() - image_header_bytes) / layer_header_bytes;
  image.layer_data.reserve(std::min<std::size_t>(image.layer_count, most_layers));
  std::size_t at = image_header_bytes;
  for (std::uint32_t index = 0; index < image.layer_count; ++index) {
    try {
      image.layer_data.push_back(parse_layer(data.substr(at), reverse_endian));
    } catch (const XpFormatError& e) {
      throw XpFormatError("layer " + std::to_string(index) + " of " +
                          std::to_string(image.layer_count) + " at byte " + std::to_string(at) +
                          ": " + e.what());
    }
    const XpLayer& layer = image.layer_data.back();
    image.width = std::max(image.width, layer.width);
    image.height = std::max(image.height, layer.height);
    at += layer_header_bytes + layer.cells.size() * layer_cell_bytes;
  }
  return image;
}

}  // namespace veskarod
