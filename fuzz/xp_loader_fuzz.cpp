// Feeds arbitrary bytes to the REXPaint reader. A format error is the
// expected answer to most inputs; anything else (crash, sanitizer report,
// other exception, or an image that contradicts its own header) is a bug.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "images/xp_loader.h"

namespace {

void check_consistent(const veskarod::XpImage& image) {
  if (image.layer_data.size() != image.layer_count) {
    __builtin_trap();
  }
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  for (const veskarod::XpLayer& layer : image.layer_data) {
    if (layer.cells.size() != std::size_t{layer.width} * layer.height) {
      __builtin_trap();
    }
    width = std::max(width, layer.width);
    height = std::max(height, layer.height);
  }
  if (width != image.width || height != image.height) {
    __builtin_trap();
  }
}

void load(std::string_view bytes, bool reverse_endian) {
  try {
    check_consistent(veskarod::load_xp_string(bytes, reverse_endian));
  } catch (const veskarod::XpFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  load(bytes, true);
  load(bytes, false);
  return 0;
}
