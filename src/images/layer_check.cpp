#include "images/layer_check.h"

#include "images/file_io.h"

namespace veskarod {

void require_layers(const XpImage& image, const std::string& path, std::size_t layers,
                    std::uint32_t width, std::uint32_t height, const LayerComplaint& complaint) {
  if (image.layer_data.size() < layers) {
    throw FileError(path + ": " + complaint(image.layer_data.size(), nullptr));
  }
  for (std::size_t n = 0; n < layers; ++n) {
    const XpLayer& layer = image.layer_data[n];
    if (layer.width < width || layer.height < height) {
      throw FileError(path + ": " + complaint(n, &layer));
    }
  }
}

std::vector<graphic_dt> layer_cells(const XpLayer& layer, int width, int height) {
  std::vector<graphic_dt> cells;
  cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      cells.push_back(layer.cell(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
    }
  }
  return cells;
}

}  // namespace veskarod
