#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/propagate_const.h"
#include "world/tile_types.h"

struct TCOD_Console;

namespace veskarod {

class UI;

// How long a shown poster stays up before its timer hides it.
inline constexpr std::chrono::milliseconds poster_display_time{std::chrono::seconds(5)};

// A fixed rectangle of console cells drawn over the map view while shown.
// Built from the first layer of a REXPaint image; built hidden.
class Poster {
 public:
  // Loads `app_path` + `image`. Throws an error naming the file when it is
  // missing, unreadable, not an image, has no layer, or a first layer smaller
  // than width x height.
  Poster(const std::string& app_path, int x, int y, int width, int height,
         const std::string& image);
  Poster(const Poster&) = delete;
  Poster& operator=(const Poster&) = delete;

  // Draws the whole rectangle at console (x, y) unless hidden; every cell is
  // overwritten, whatever it holds.
  void render(TCOD_Console& console) const;
  void update() {}

  const tile_dt& tile(int w, int h) const {
    return tiles[static_cast<std::size_t>(h) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(w)];
  }

  int x;
  int y;
  int width;
  int height;
  std::vector<tile_dt> tiles;  // x fastest, like the map
  // Optional, not owned; no poster of the game has one.
  propagate_const<UI*> ui = nullptr;
  // Written by hide timers on their own threads, read by the frame loop.
  std::atomic<bool> invisible{false};
};

// Posters by name, kept in the order they were added (the drawing order).
class PosterTable {
 public:
  // Const with the table: a const table's posters cannot be shown or hidden.
  using Entry = std::pair<std::string, propagate_const<std::unique_ptr<Poster>>>;

  Poster& add(std::string name, std::unique_ptr<Poster> poster);
  // The poster of that name, or nullptr.
  Poster* find(std::string_view name);
  const Poster* find(std::string_view name) const;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

// Where each of the game's posters goes: centred on the map view, offset by
// (dx, dy) from its middle.
struct PosterPlacement {
  std::string_view name;
  std::string_view image;
  int dx;
  int dy;
  int width;
  int height;
};

inline constexpr std::array<PosterPlacement, 10> poster_placements{{
    {"clue1", "/data/clue1.xp", 18, 5, 36, 9},
    {"clue2", "/data/clue2.xp", 18, 5, 36, 9},
    {"clue3", "/data/clue3.xp", 18, 6, 36, 11},
    {"clue4", "/data/clue4.xp", 18, 6, 36, 11},
    {"clue5", "/data/clue5.xp", 18, 4, 36, 8},
    {"artefact1", "/data/artefact1.xp", 17, 6, 34, 13},
    {"artefact2", "/data/artefact2.xp", 17, 5, 34, 10},
    {"artefact3", "/data/artefact3.xp", 17, 5, 34, 10},
    {"artefact4", "/data/artefact4.xp", 17, 4, 34, 9},
    {"artefact5", "/data/artefact5.xp", 17, 5, 34, 10},
}};

// The game's ten posters, in table order, read from under `app_path` and
// placed on a map view of view_width x view_height cells.
PosterTable load_posters(const std::string& app_path, int view_width, int view_height);

}  // namespace veskarod
