// One 12 x 12 glyph as coverage values: 0 is empty, 255 fully covered.
#pragma once

#include <array>
#include <cstdint>

namespace veskarod::tileset {

inline constexpr int kGlyphSize = 12;

class GlyphMask {
 public:
  [[nodiscard]] std::uint8_t at(int x, int y) const { return alpha_[index(x, y)]; }
  void set(int x, int y, std::uint8_t value) { alpha_[index(x, y)] = value; }

  // Sets every pixel of [x0, x1) x [y0, y1), clipped to the cell.
  void fill(int x0, int y0, int x1, int y1, std::uint8_t value = 255);

  friend bool operator==(const GlyphMask&, const GlyphMask&) = default;

 private:
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y * kGlyphSize + x); }
  std::array<std::uint8_t, kGlyphSize * kGlyphSize> alpha_{};
};

}  // namespace veskarod::tileset
