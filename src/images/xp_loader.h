#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "world/tile_types.h"

namespace veskarod {

// Field widths of the uncompressed REXPaint format.
inline constexpr std::size_t version_bytes = 4;
inline constexpr std::size_t layer_count_bytes = 4;
inline constexpr std::size_t layer_width_bytes = 4;
inline constexpr std::size_t layer_height_bytes = 4;
inline constexpr std::size_t layer_keycode_bytes = 4;
inline constexpr std::size_t layer_fore_rgb_bytes = 3;
inline constexpr std::size_t layer_back_rgb_bytes = 3;
inline constexpr std::size_t layer_cell_bytes =
    layer_keycode_bytes + layer_fore_rgb_bytes + layer_back_rgb_bytes;

// Code page 437 to Unicode, with glyphs in the control positions 0x01..0x1F.
// Entries 0 and 0x7F stay 0 and U+007F.
extern const std::array<std::int32_t, 256> cp437;

// Data that is not a well-formed REXPaint image. The message says what is
// wrong and where (byte offset, layer, cell).
class XpFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One layer, its cells kept in file order: column by column, so cell (x, y)
// sits at index x * height + y.
struct XpLayer {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<graphic_dt> cells;

  const graphic_dt& cell(std::uint32_t x, std::uint32_t y) const {
    return cells[static_cast<std::size_t>(x) * height + y];
  }
};

struct XpImage {
  std::uint32_t version = 0;
  std::uint32_t layer_count = 0;
  std::uint32_t width = 0;   // widest layer, 0 without layers
  std::uint32_t height = 0;  // tallest layer, taken apart from the width
  std::vector<XpLayer> layer_data;
};

// Reads a whole uncompressed image. With reverse_endian true (the format's
// own order) 4-byte fields are least significant byte first; with false, most
// significant first. Throws XpFormatError; never returns a partial image.
XpImage load_xp_string(std::string_view data, bool reverse_endian = true);

// Reads one layer from bytes that start at its width field and hold exactly
// that layer (bytes beyond it are ignored).
XpLayer parse_layer(std::string_view bytes, bool reverse_endian = true);

// Reads one 10-byte cell; the code goes through cp437.
graphic_dt parse_individual_cell(std::string_view bytes, bool reverse_endian = true);

}  // namespace veskarod
