#pragma once

// Test helpers that write REXPaint images by hand: the uncompressed byte
// layout, gzip framing, and a scratch application directory to put them in.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "images/poster.h"
#include "world/colours.h"

namespace veskarod::test {

struct RawCell {
  std::uint32_t code = 32;
  Rgb8 fg{};
  Rgb8 bg{};
};

struct RawLayer {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<RawCell> cells;  // file order: index x * height + y

  RawLayer(std::uint32_t w, std::uint32_t h, const RawCell& fill = {})
      : width(w), height(h), cells(static_cast<std::size_t>(w) * h, fill) {}
  RawCell& at(std::uint32_t x, std::uint32_t y) {
    return cells[static_cast<std::size_t>(x) * height + y];
  }
};

inline void append_u32(std::string& out, std::uint32_t value, bool little_endian = true) {
  for (int i = 0; i < 4; ++i) {
    const int shift = little_endian ? 8 * i : 8 * (3 - i);
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
  }
}

inline void append_rgb(std::string& out, const Rgb8& c) {
  out.push_back(static_cast<char>(c.r));
  out.push_back(static_cast<char>(c.g));
  out.push_back(static_cast<char>(c.b));
}

inline std::string layer_bytes(const RawLayer& layer, bool little_endian = true) {
  std::string out;
  append_u32(out, layer.width, little_endian);
  append_u32(out, layer.height, little_endian);
  for (const RawCell& cell : layer.cells) {
    append_u32(out, cell.code, little_endian);
    append_rgb(out, cell.fg);
    append_rgb(out, cell.bg);
  }
  return out;
}

inline std::string xp_bytes(const std::vector<RawLayer>& layers,
                            std::uint32_t version = 0xFFFFFFFFu, bool little_endian = true) {
  std::string out;
  append_u32(out, version, little_endian);
  append_u32(out, static_cast<std::uint32_t>(layers.size()), little_endian);
  for (const RawLayer& layer : layers) {
    out += layer_bytes(layer, little_endian);
  }
  return out;
}

// One complete gzip member holding data.
inline std::string gzip(std::string_view data) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (status != Z_STREAM_END) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veskarod-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The glyph that the posters written by write_posters give every cell of
// poster number n (0 to 9, table order): 'A' + n.
inline std::uint32_t poster_glyph(std::size_t n) { return static_cast<std::uint32_t>('A' + n); }

// Writes the ten posters under app_dir/data, each one layer exactly its
// rectangle's size, filled with its own glyph and colours.
inline void write_posters(const std::filesystem::path& app_dir) {
  for (std::size_t n = 0; n < poster_placements.size(); ++n) {
    const PosterPlacement& place = poster_placements[n];
    const auto shade = static_cast<std::uint8_t>(10 * n);
    const RawLayer layer(static_cast<std::uint32_t>(place.width),
                         static_cast<std::uint32_t>(place.height),
                         RawCell{poster_glyph(n), Rgb8{shade, 1, 2}, Rgb8{3, shade, 4}});
    write_file(app_dir.string() + std::string(place.image), gzip(xp_bytes({layer})));
  }
}

}  // namespace veskarod::test
