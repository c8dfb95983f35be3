// Fits a small pixel-art picture into a square icon without blurring it.
#pragma once

#include "png_writer.h"

namespace veskarod::icon {

// Returns a `size` x `size` image holding `art` scaled up by the largest whole
// factor that fits (each pixel becoming a block), centred, the margins filled
// with `fill` (RGBA). Throws std::runtime_error if the art is larger than the
// square.
tileset::RgbaImage fit_square(const tileset::RgbaImage& art, int size,
                              const std::uint8_t (&fill)[4]);

}  // namespace veskarod::icon
