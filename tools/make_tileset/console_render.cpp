/*
 * Loads a tileset, lets libtcod draw the console with it onto an SDL surface, and copies that
 * surface into a tightly packed RGBA image.
 */
#include "console_render.h"

#include <SDL.h>
#include <libtcod.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace veskarod::tileset {
namespace {

struct TilesetDeleter {
  void operator()(TCOD_Tileset* tileset) const { TCOD_tileset_delete(tileset); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

RgbaImage render_console(const std::string& tileset_png, const TCOD_Console& console) {
  // The sheet is read as 16 columns by 16 rows of glyphs in CP437 order.
  const std::unique_ptr<TCOD_Tileset, TilesetDeleter> tileset{
      TCOD_tileset_load(tileset_png.c_str(), 16, 16, 256, TCOD_CHARMAP_CP437)};
  if (!tileset) throw std::runtime_error(std::string("cannot load tileset: ") + TCOD_get_error());

  // Starting from null makes libtcod allocate a surface of the right size, which this function
  // then owns and frees through the unique_ptr below.
  SDL_Surface* raw_surface = nullptr;
  if (TCOD_tileset_render_to_surface(tileset.get(), &console, nullptr, &raw_surface) < 0) {
    throw std::runtime_error(std::string("cannot render: ") + TCOD_get_error());
  }
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface{raw_surface};
  RgbaImage image{surface->w, surface->h, {}};
  image.rgba.resize(static_cast<std::size_t>(image.width * image.height) * 4U);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  // Copied row by row because the surface's pitch may exceed width * 4; one large copy would carry
  // the padding along and shift later rows.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::ptrdiff_t>(y) * image.width * 4,
                pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(image.width) * 4U);
  }
  // The surface's alpha is meaningless for a drawn picture; make it opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace veskarod::tileset
