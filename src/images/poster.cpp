#include "images/poster.h"

#include <libtcod/console.h>

#include "images/console_cells.h"
#include "images/file_io.h"
#include "images/layer_check.h"
#include "interface/ui.h"

namespace veskarod {

Poster::Poster(const std::string& app_path, int left, int top, int poster_width, int poster_height,
               const std::string& image)
    : x(left),
      y(top),
      width(poster_width),
      height(poster_height),
      tiles(static_cast<std::size_t>(poster_width) * static_cast<std::size_t>(poster_height),
            floor) {
  const std::string path = app_path + image;
  const XpImage picture = load_xp_file(path);
  require_layers(picture, path, 1, static_cast<std::uint32_t>(width),
                 static_cast<std::uint32_t>(height),
                 [this](std::size_t, const XpLayer* first) -> std::string {
                   if (first == nullptr) {
                     return "the image has no layer";
                   }
                   return "first layer is " + std::to_string(first->width) + " x " +
                          std::to_string(first->height) + " cells, the poster needs " +
                          std::to_string(width) + " x " + std::to_string(height);
                 });
  const std::vector<graphic_dt> cells = layer_cells(picture.layer_data.front(), width, height);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    tiles[i].graphic = cells[i];
  }
  invisible.store(true);
}

void Poster::render(TCOD_Console& console) const {
  if (width == 0) {
    return;
  }
  // One read per frame: a hide landing mid-copy cannot tear the picture.
  if (!invisible.load()) {
    draw_cells(console, x, y, tiles.data(), width, height, width);
  }
  // A poster's widgets show whether or not the poster does.
  if (ui != nullptr) {
    ui->render(console);
  }
}

Poster& PosterTable::add(std::string name, std::unique_ptr<Poster> poster) {
  entries_.emplace_back(std::move(name), std::move(poster));
  return *entries_.back().second;
}

const Poster* PosterTable::find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.first == name) {
      return entry.second.get();
    }
  }
  return nullptr;
}

Poster* PosterTable::find(std::string_view name) {
  // The table is not const here, so neither are its posters.
  return const_cast<Poster*>(std::as_const(*this).find(name));
}

PosterTable load_posters(const std::string& app_path, int view_width, int view_height) {
  PosterTable posters;
  for (const PosterPlacement& place : poster_placements) {
    // Integer halves truncate toward zero: 73 / 2 is 36.
    const int left = view_width / 2 - place.dx;
    const int top = view_height / 2 - place.dy;
    posters.add(std::string(place.name),
                std::make_unique<Poster>(app_path, left, top, place.width, place.height,
                                         std::string(place.image)));
  }
  return posters;
}

}  // namespace veskarod
