#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/utility.h"

namespace veskarod {

class Entity;

// Which entities stand on each cell of a map: those of the map's own set and
// those of its rooms' sets. A set is a holder, ranked by its place among the
// map's (the map's own first, then the rooms in the order they were added);
// an entity's order is when it joined its holder. Each cell lists its
// entities by holder and then by order, which is the order in which a walk
// over the map's set and then every room's finds them. The holders and the
// entities keep it exact: an entity enters as it joins a holder, moves with
// every change of its position, and leaves as it leaves its holder.
class CellIndex {
 public:
  // One entity where it stands.
  struct Entry {
    Entity* entity;
    int holder;
    std::uint64_t order;
  };

  CellIndex(int width, int height);
  ~CellIndex();
  // Entities point back at their index: it stays where it was made.
  CellIndex(const CellIndex&) = delete;
  CellIndex& operator=(const CellIndex&) = delete;

  // Lists `entity`, held by `holder` with `order`, on the cell where it
  // stands; from now on it tells the index of every move.
  void enter(Entity& entity, int holder, std::uint64_t order);
  // Takes `entity` off the index; false when the index does not list it.
  bool leave(const Entity& entity);
  // Moves `entity`, listed at `from`, to the cell where it stands now.
  void relocate(const Entity& entity, Point from);
  // The holder that lists `entity` here, or -1 when none does.
  int holder_of(const Entity& entity) const;

  // Calls `visit(entry)` for each entity on the cell (x, y), in order, until
  // it returns true; returns whether one did. Cells off the map are asked
  // too: an entity may stand there.
  template <typename Visit>
  bool find_at(int x, int y, Visit&& visit) const {
    if (on_map(x, y)) {
      for (const Entry& entry : cells_[slot(x, y)]) {
        if (visit(entry)) {
          return true;
        }
      }
      return false;
    }
    for (const Entry& entry : off_map_) {
      if (stands_at(entry, x, y) && visit(entry)) {
        return true;
      }
    }
    return false;
  }
  // Whether no entity stands on the cell (x, y).
  bool empty_at(int x, int y) const;
  // Calls `visit(x, y)` for each cell of the box from (left, top) to before
  // (right, bottom) where an entity stands, row by row and left to right
  // within the map, then, if anyone stands off the map, for such cells of
  // the box off it. Reads a bit a cell on the map, so an empty box costs
  // next to nothing.
  template <typename Visit>
  void visit_occupied(int left, int top, int right, int bottom, Visit&& visit) const {
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
      const int first = std::max(left, 0);
      const int last = std::min(right, width_);
      const std::uint64_t* row = occupied_.data() + static_cast<std::size_t>(y) * words_per_row_;
      for (int x = first; x < last;) {
        const std::uint64_t word = row[x / 64] >> (x % 64);
        if (word == 0) {
          x = (x / 64 + 1) * 64;
          continue;
        }
        x += std::countr_zero(word);
        if (x < last) {
          visit(x, y);
        }
        ++x;
      }
    }
    if (off_map_.empty()) {
      return;
    }
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (!on_map(x, y) && !empty_at(x, y)) {
          visit(x, y);
        }
      }
    }
  }

  // Rooms: each cell of `cells` now lies in the room that is `holder`, which
  // was added after every room it covered before.
  void cover(const std::vector<Point>& cells, int holder);
  // Rooms: the room that is `holder` no longer covers `cells`; each of them
  // lies in the room whose holder `fallback(cell)` gives instead (-1 for
  // none), which was added before it.
  template <typename Fallback>
  void uncover(const std::vector<Point>& cells, int holder, Fallback&& fallback) {
    std::erase_if(off_map_rooms_,
                  [holder](const auto& covered) { return covered.second == holder; });
    for (const Point cell : cells) {
      if (on_map(cell.x, cell.y) && last_room_[slot(cell.x, cell.y)] == holder) {
        last_room_[slot(cell.x, cell.y)] = fallback(cell);
      }
    }
  }
  // The holder of the room added last of those that hold the cell, or -1.
  int last_room_at(Point cell) const;

 private:
  using Cell = std::vector<Entry>;

  bool on_map(int x, int y) const { return 0 <= x && x < width_ && 0 <= y && y < height_; }
  std::size_t slot(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  static bool stands_at(const Entry& entry, int x, int y);
  // The list that holds entities standing at (x, y).
  Cell& cell_for(int x, int y) { return on_map(x, y) ? cells_[slot(x, y)] : off_map_; }
  const Cell& cell_for(int x, int y) const { return on_map(x, y) ? cells_[slot(x, y)] : off_map_; }
  // Puts the entry into its list in holder and order.
  static void insert(Cell& cell, const Entry& entry);
  // Brings the bit of the cell (x, y) up to date with its list.
  void note_occupancy(int x, int y);

  int width_;
  int height_;
  std::vector<Cell> cells_;  // x fastest
  // A bit a cell, set where an entity stands: each row starts a word.
  std::size_t words_per_row_;
  std::vector<std::uint64_t> occupied_;
  // Entities standing off the map, in holder and order: rare, and walked.
  Cell off_map_;
  // The last room of each cell, -1 for none; x fastest.
  std::vector<int> last_room_;
  // Room cells off the map, in the order they were covered: rare, and walked.
  std::vector<std::pair<Point, int>> off_map_rooms_;
};

}  // namespace veskarod
