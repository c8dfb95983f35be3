/*
 * Holds the cell canvas and writes canvases out as a gzip-compressed REXPaint file. encode_xp
 * builds the complete uncompressed image in memory, and write_xp_file then passes it to zlib in a
 * single call. The canvas stores its cells row by row while the file wants columns, so the encoder
 * goes through at() instead of copying the storage.
 */
#include "xp_writer.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace veskarod::xp_tool {

namespace {

// REXPaint writes -1 as its format version; readers take it as it comes.
constexpr std::uint32_t xp_version = 0xFFFFFFFFu;

// Shifting makes the byte order independent of the machine: 80 is written as 50 00 00 00 in
// hexadecimal.
void append_u32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
  }
}

void append_rgb(std::string& out, const Rgb& c) {
  out.push_back(static_cast<char>(c.r));
  out.push_back(static_cast<char>(c.g));
  out.push_back(static_cast<char>(c.b));
}

}  // namespace

XpCanvas::XpCanvas(int width, int height, const XpCell& fill) : width_(width), height_(height) {
  // Must come before the casts below, which would turn a negative size into a huge one. Zero is
  // allowed and gives a canvas without cells, on which at() throws.
  if (width < 0 || height < 0) {
    throw std::invalid_argument("canvas size must not be negative");
  }
  cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t XpCanvas::index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside a canvas of " + std::to_string(width_) + " x " +
                            std::to_string(height_));
  }
  // In a canvas 80 wide, cell (3, 2) is at 2 * 80 + 3 = 163.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

XpCell& XpCanvas::at(int x, int y) { return cells_[index(x, y)]; }
const XpCell& XpCanvas::at(int x, int y) const { return cells_[index(x, y)]; }

std::string encode_xp(const std::vector<XpCanvas>& layers) {
  std::string out;
  append_u32(out, xp_version);
  append_u32(out, static_cast<std::uint32_t>(layers.size()));
  for (const XpCanvas& layer : layers) {
    append_u32(out, static_cast<std::uint32_t>(layer.width()));
    append_u32(out, static_cast<std::uint32_t>(layer.height()));
    // The format stores columns one after another.
    for (int x = 0; x < layer.width(); ++x) {
      for (int y = 0; y < layer.height(); ++y) {
        const XpCell& cell = layer.at(x, y);
        // The code is widened to four bytes, so a cell takes 4 + 3 + 3 = 10 bytes and one layer of
        // 80 x 25 encodes to 8 + 8 + 20000 = 20016 bytes.
        append_u32(out, cell.code);
        append_rgb(out, cell.fg);
        append_rgb(out, cell.bg);
      }
    }
  }
  return out;
}

void write_xp_file(const std::string& path, const std::vector<XpCanvas>& layers) {
  const std::string data = encode_xp(layers);
  // gzwrite takes its length as unsigned, so a larger size would be cut off by the cast.
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<unsigned>::max())) {
    throw std::runtime_error(path + ": image too large");
  }
  gzFile file = gzopen(path.c_str(), "wb9");
  if (file == nullptr) {
    throw std::runtime_error(path + ": cannot open for writing");
  }
  const int written = gzwrite(file, data.data(), static_cast<unsigned>(data.size()));
  // Closing flushes what zlib still buffers, so a write error may show up only here. It runs
  // before the check, so the handle is released even when gzwrite failed.
  const int closed = gzclose(file);
  if (written != static_cast<int>(data.size()) || closed != Z_OK) {
    throw std::runtime_error(path + ": write failed");
  }
}

}  // namespace veskarod::xp_tool
