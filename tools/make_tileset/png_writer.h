// A small PNG encoder: 8-bit RGBA, one IDAT chunk, zlib for deflate and CRCs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veskarod::tileset {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, 4 bytes per pixel
};

// Returns the bytes of a PNG file holding the image.
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

// Writes the image as a PNG file; throws std::runtime_error on failure.
void write_png(const RgbaImage& image, const std::string& path);

}  // namespace veskarod::tileset
