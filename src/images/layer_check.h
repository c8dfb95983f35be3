#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "images/xp_loader.h"
#include "world/tile_types.h"

namespace veskarod {

// What a reader says of an image that falls short: given the index of the
// first layer that does, and that layer (nullptr when the image has fewer
// layers than needed, the index then being the number it has), the words
// that follow the file's name.
using LayerComplaint = std::function<std::string(std::size_t index, const XpLayer* layer)>;

// Throws FileError "<path>: <complaint>" unless the image holds at least
// `layers` layers and each of the first `layers` is at least width x height
// cells. The count is checked first, then the layers in order.
void require_layers(const XpImage& image, const std::string& path, std::size_t layers,
                    std::uint32_t width, std::uint32_t height, const LayerComplaint& complaint);

// The cells (0, 0) to (width - 1, height - 1) of the layer, x fastest as the
// game's grids are kept. The layer must be at least that large.
std::vector<graphic_dt> layer_cells(const XpLayer& layer, int width, int height);

}  // namespace veskarod
