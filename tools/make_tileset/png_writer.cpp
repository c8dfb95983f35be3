/*
 * Encodes an RGBA image as PNG bytes in memory and then writes them to a file. encode_png checks
 * the image and appends the signature and three chunks to one growing vector through put_chunk.
 * write_png opens its file only after encoding has succeeded, so a rejected image leaves an
 * existing file untouched.
 */
#include "png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <stdexcept>

namespace veskarod::tileset {
namespace {

// Most significant byte first, as PNG requires: 192 becomes 00 00 00 C0.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// A chunk is length, type, data, and a CRC over type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5],
               const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, without type or CRC, so it is 13 for IHDR.
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // An offset rather than a pointer, because the inserts below may reallocate the vector.
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), out.data() + type_at, 4 + data.size());
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const RgbaImage& image) {
  // The signs are tested first, so the casts in the size product only ever see positive values.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4U) {
    throw std::invalid_argument("encode_png: image size does not match its pixel buffer");
  }
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  header.push_back(8);  // bit depth
  header.push_back(6);  // colour type: truecolour with alpha
  header.push_back(0);  // compression: deflate
  header.push_back(0);  // filter method 0
  header.push_back(0);  // no interlace
  put_chunk(out, "IHDR", header);

  // Every scanline starts with its filter type; 0 (none) keeps the encoder simple
  // and the image is small enough that better filtering would not matter.
  std::vector<std::uint8_t> raw;
  // One filter byte plus four bytes per pixel for each row: a 192 x 192 image takes 192 * 769 =
  // 147648 bytes.
  raw.reserve(height * (1 + width * 4));
  for (std::size_t y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * width * 4);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(width * 4));
  }
  // compressBound gives the worst case, so one compress2 call has enough room. That call replaces
  // packed_size with the real length, and the buffer must be cut to it before it becomes a chunk.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("encode_png: zlib compression failed");
  }
  packed.resize(packed_size);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

void write_png(const RgbaImage& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = encode_png(image);
  // Binary mode keeps platforms that translate line ends from altering bytes that happen to equal
  // '\n'.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // This also catches a file that could not be opened, since writing to a failed stream leaves it
  // failed.
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace veskarod::tileset
