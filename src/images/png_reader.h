#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace veskarod {

// PNG data that cannot be decoded to the picture asked for. The message says
// why, on one line, without naming any file.
class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A decoded picture: width x height pixels, row by row, four bytes each
// (red, green, blue, alpha).
struct RgbaPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG of exactly width x height pixels, any colour type, bit depth
// and interlacing, to 8 bits a channel: 16-bit samples keep their high byte,
// grey is copied into red, green and blue, a palette is looked up, and alpha
// comes from the image or its transparent colour, else 255. Ancillary chunks
// other than the transparency are passed over, their CRCs checked but their
// contents never decoded, so text and colour profiles are never inflated;
// and nothing is allocated beyond what a picture of that size needs. A bad
// signature, header, CRC, chunk or pixel stream (its zlib fault named), a
// missing or truncated pixel stream, data past the last row, a pixel whose
// palette entry is missing, or another size throws PngError.
RgbaPicture decode_png(std::string_view bytes, std::uint32_t width, std::uint32_t height);

}  // namespace veskarod
