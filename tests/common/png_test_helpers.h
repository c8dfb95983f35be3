#pragma once

// Test helpers that write PNG files by hand, chunk by chunk, so that any
// colour type, bit depth, interlacing and any damage can be made: the unit
// tests of the tileset reader, the end-to-end test's hostile tilesets and the
// PNG fuzzer's seeds.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veskarod::test {

inline constexpr std::string_view png_signature{"\x89PNG\r\n\x1a\n", 8};

inline void append_u32_be(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
  }
}

// One chunk: its length, type, data and the CRC of type and data.
inline std::string png_chunk(std::string_view type, std::string_view data) {
  std::string out;
  append_u32_be(out, static_cast<std::uint32_t>(data.size()));
  out += type;
  out += data;
  const std::string covered = std::string(type) + std::string(data);
  append_u32_be(out,
                static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(covered.data()),
                                                 static_cast<uInt>(covered.size()))));
  return out;
}

// A chunk before it is written out.
struct PngChunk {
  std::string type;
  std::string data;
};

// The signature and the chunks, written out in order.
inline std::string png_file(const std::vector<PngChunk>& chunks) {
  std::string out(png_signature);
  for (const PngChunk& chunk : chunks) out += png_chunk(chunk.type, chunk.data);
  return out;
}

// The same with the CRC of the first chunk of type `damaged` wrong by one bit.
inline std::string png_file_with_bad_crc(const std::vector<PngChunk>& chunks,
                                         std::string_view damaged) {
  std::string out(png_signature);
  bool done = false;
  for (const PngChunk& chunk : chunks) {
    out += png_chunk(chunk.type, chunk.data);
    if (!done && chunk.type == damaged) {
      out.back() = static_cast<char>(out.back() ^ 1);
      done = true;
    }
  }
  return out;
}

inline PngChunk png_ihdr(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type,
                         bool interlaced) {
  std::string data;
  append_u32_be(data, width);
  append_u32_be(data, height);
  data.push_back(static_cast<char>(bit_depth));
  data.push_back(static_cast<char>(colour_type));
  data += std::string("\0\0", 2);  // deflate, adaptive filtering
  data.push_back(static_cast<char>(interlaced ? 1 : 0));
  return {"IHDR", data};
}

// The zlib stream of bytes, at the best compression.
inline std::string zlib_of(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

// The zlib stream of mebibytes MiB of zero bytes, made without deflating
// them all: one MiB is deflated up to a full flush, after which the
// compressor has forgotten it, so each further MiB compresses to the same
// bytes. About 1 KB a MiB, the most deflate can do.
inline std::string zlib_of_zeros(std::size_t mebibytes) {
  const std::string zeros(std::size_t{1} << 20, '\0');
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string segment(deflateBound(&z, static_cast<uLong>(zeros.size())) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef*>(segment.data());
  z.avail_out = static_cast<uInt>(segment.size());
  const int status = deflate(&z, Z_FULL_FLUSH);
  segment.resize(segment.size() - z.avail_out);
  deflateEnd(&z);
  if (status != Z_OK || z.avail_in != 0) throw std::runtime_error("deflate failed");

  std::string out("\x78\xDA", 2);
  for (std::size_t i = 0; i < mebibytes; ++i) out += segment;
  out += std::string("\x03\x00", 2);  // an empty last block
  // Adler-32 of zeros: the first sum stays 1, the second counts the bytes.
  const std::uint64_t count = static_cast<std::uint64_t>(mebibytes) << 20;
  append_u32_be(out, static_cast<std::uint32_t>((count % 65521) << 16 | 1));
  return out;
}

// How a picture is stored.
struct PngFormat {
  int colour_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int bit_depth = 8;
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk: a transparent colour, or palette alphas
};

inline int png_channels(int colour_type) {
  static constexpr std::array<int, 7> channels{1, 0, 3, 1, 2, 0, 4};
  return channels.at(static_cast<std::size_t>(colour_type));
}

// Samples that change from pixel to pixel and channel to channel, and are
// all 0, the transparent colour where there is one, on every fifth diagonal.
inline std::uint32_t png_pattern(std::uint32_t x, std::uint32_t y, int channel, int bit_depth) {
  if ((x + 3 * y) % 5 == 0) return 0;
  const std::uint32_t top = bit_depth == 16 ? 0xFFFFu : (1u << bit_depth) - 1;
  std::uint32_t v = x * 2654435761u ^ y * 40503u ^ static_cast<std::uint32_t>(channel) * 977u;
  v ^= v >> 13;
  return v & top;
}

// Entry i of the palette that png_chunks writes for levels entries, as red,
// green, blue and alpha (from the tRNS chunk, when there is one).
inline std::array<std::uint8_t, 4> png_palette_entry(std::uint32_t i, std::uint32_t levels,
                                                     bool transparency) {
  return {static_cast<std::uint8_t>(i * 255 / (levels - 1)),
          static_cast<std::uint8_t>(i * 37 % 256),
          static_cast<std::uint8_t>(255 - i * 255 / (levels - 1)),
          static_cast<std::uint8_t>(transparency ? (255 - i * 17) & 0xFF : 255)};
}

// The chunks of a width x height picture whose sample of channel c at (x, y)
// is sample(x, y, c), already within the bit depth (for a palette, the
// index): IHDR, PLTE, tRNS, IDAT and IEND as the format needs them. A palette
// has an entry for every index; the transparent colour of grey and RGB is
// all samples 0; the palette alphas run down from 255. raw_rows, when given,
// receives the filtered rows that IDAT compresses.
inline std::vector<PngChunk> png_chunks(
    std::uint32_t width, std::uint32_t height, const PngFormat& format,
    const std::function<std::uint32_t(std::uint32_t, std::uint32_t, int)>& sample,
    std::string* raw_rows = nullptr) {
  const int channels = png_channels(format.colour_type);
  const int depth = format.bit_depth;
  std::string raw;
  // The Adam7 passes: first column and row, then steps; one pass covering
  // everything when not interlaced.
  struct Pass {
    std::uint32_t x0, y0, dx, dy;
  };
  const std::vector<Pass> passes =
      format.interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                        : std::vector<Pass>{{0, 0, 1, 1}};
  for (const Pass& pass : passes) {
    if (pass.x0 >= width || pass.y0 >= height) continue;
    for (std::uint32_t y = pass.y0; y < height; y += pass.dy) {
      raw.push_back('\0');  // no filter
      std::uint32_t bits = 0;
      int bit_count = 0;
      for (std::uint32_t x = pass.x0; x < width; x += pass.dx) {
        for (int c = 0; c < channels; ++c) {
          const std::uint32_t value = sample(x, y, c);
          if (depth == 16) {
            raw.push_back(static_cast<char>(value >> 8));
            raw.push_back(static_cast<char>(value & 0xFF));
          } else {
            bits = bits << depth | value;
            bit_count += depth;
            if (bit_count == 8) {
              raw.push_back(static_cast<char>(bits));
              bits = 0;
              bit_count = 0;
            }
          }
        }
      }
      if (bit_count > 0) raw.push_back(static_cast<char>(bits << (8 - bit_count)));
    }
  }

  std::vector<PngChunk> chunks{
      png_ihdr(width, height, depth, format.colour_type, format.interlaced)};
  const std::uint32_t levels = 1u << std::min(depth, 8);
  if (format.colour_type == 3) {
    std::string palette;
    for (std::uint32_t i = 0; i < levels; ++i) {
      const std::array<std::uint8_t, 4> entry = png_palette_entry(i, levels, true);
      palette.append(entry.begin(), entry.begin() + 3);
    }
    chunks.push_back({"PLTE", palette});
  }
  if (format.transparency) {
    std::string trns;
    if (format.colour_type == 3) {
      for (std::uint32_t i = 0; i < levels; ++i) {
        trns.push_back(static_cast<char>(png_palette_entry(i, levels, true)[3]));
      }
    } else {
      trns.assign(static_cast<std::size_t>(format.colour_type == 2 ? 6 : 2), '\0');
    }
    chunks.push_back({"tRNS", trns});
  }
  chunks.push_back({"IDAT", zlib_of(raw)});
  chunks.push_back({"IEND", ""});
  if (raw_rows != nullptr) *raw_rows = raw;
  return chunks;
}

}  // namespace veskarod::test
