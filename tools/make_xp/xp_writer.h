#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veskarod::xp_tool {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// One cell as the file stores it: a code page 437 code and two colours.
struct XpCell {
  std::uint8_t code = 32;
  Rgb fg{255, 255, 255};
  Rgb bg{0, 0, 0};
  friend constexpr bool operator==(const XpCell&, const XpCell&) = default;
};

// A rectangle of cells, addressed (x, y) from the top-left corner.
class XpCanvas {
 public:
  XpCanvas(int width, int height, const XpCell& fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  XpCell& at(int x, int y);
  const XpCell& at(int x, int y) const;

 private:
  std::size_t index(int x, int y) const;

  int width_;
  int height_;
  std::vector<XpCell> cells_;
};

// The uncompressed REXPaint bytes of the layers, in the order given: version
// header, layer count, then each layer column by column, little-endian fields.
std::string encode_xp(const std::vector<XpCanvas>& layers);

// Writes the layers as a gzip-compressed REXPaint file. Throws
// std::runtime_error when the file cannot be written.
void write_xp_file(const std::string& path, const std::vector<XpCanvas>& layers);

}  // namespace veskarod::xp_tool
