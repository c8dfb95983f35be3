#include "images/poster.h"

#include <libtcod/console.h>

#include "images/file_io.h"
#include "interface/ui.h"
#include "shell/engine.h"

namespace veskarod {

Poster::Poster(Engine* owner, int left, int top, int poster_width, int poster_height,
               const std::string& image)
    : engine(owner),
      x(left),
      y(top),
      width(poster_width),
      height(poster_height),
      tiles(static_cast<std::size_t>(poster_width) * static_cast<std::size_t>(poster_height),
            floor) {
  const std::string path = engine->app_path() + image;
  const XpImage picture = load_xp_file(path);
  if (picture.layer_data.empty()) {
    throw FileError(path + ": the image has no layer");
  }
  const XpLayer& first = picture.layer_data.front();
  if (first.width < static_cast<std::uint32_t>(width) ||
      first.height < static_cast<std::uint32_t>(height)) {
    throw FileError(path + ": first layer is " + std::to_string(first.width) + " x " +
                    std::to_string(first.height) + " cells, the poster needs " +
                    std::to_string(width) + " x " + std::to_string(height));
  }
  for (int h = 0; h < height; ++h) {
    for (int w = 0; w < width; ++w) {
      tiles[static_cast<std::size_t>(h) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(w)]
          .graphic = first.cell(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    }
  }
  invisible.store(true);
}

void Poster::render(TCOD_Console& console) const {
  if (width == 0) {
    return;
  }
  // One read per frame: a hide landing mid-copy cannot tear the picture.
  if (!invisible.load()) {
    for (int h = 0; h < height; ++h) {
      for (int w = 0; w < width; ++w) {
        const int cx = x + w;
        const int cy = y + h;
        if (cx < 0 || cy < 0 || cx >= console.w || cy >= console.h) {
          continue;
        }
        const graphic_dt& look = tile(w, h).graphic;
        console.tiles[cy * console.w + cx] =
            TCOD_ConsoleTile{look.ch,
                             {look.fg.r, look.fg.g, look.fg.b, 255},
                             {look.bg.r, look.bg.g, look.bg.b, 255}};
      }
    }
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

PosterTable load_posters(Engine& engine) {
  PosterTable posters;
  for (const PosterPlacement& place : poster_placements) {
    // Integer halves truncate toward zero: 73 / 2 is 36.
    const int left = engine.map_render_width / 2 - place.dx;
    const int top = engine.map_render_height / 2 - place.dy;
    posters.add(std::string(place.name),
                std::make_unique<Poster>(&engine, left, top, place.width, place.height,
                                         std::string(place.image)));
  }
  return posters;
}

}  // namespace veskarod
