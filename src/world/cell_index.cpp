/*
 * Keeps a sorted list of entities for each map cell, one shared list for those off the map, and a
 * bit per cell that mirrors whether its list is empty. Entering, leaving and moving change the
 * lists first and refresh the bits afterwards. Entities are looked up through their current
 * position, so a changed position must reach relocate before other calls ask about that entity.
 */
#include "world/cell_index.h"

#include <algorithm>
#include <stdexcept>

#include "world/entity.h"

namespace veskarod {

namespace {
// The holder outranks the order: holder 0 with order 9 comes before holder 1 with order 2.
bool before(const CellIndex::Entry& a, const CellIndex::Entry& b) {
  return a.holder != b.holder ? a.holder < b.holder : a.order < b.order;
}

template <typename Cell>
auto find_entry(Cell& cell, const Entity& entity) {
  return std::find_if(cell.begin(), cell.end(),
                      [&](const CellIndex::Entry& entry) { return entry.entity == &entity; });
}
}  // namespace

// Negative sizes count as zero. The words of a row are rounded up, so a width of 200 takes (200 +
// 63) / 64 = 4 words.
CellIndex::CellIndex(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      words_per_row_((static_cast<std::size_t>(width_) + 63) / 64),
      occupied_(words_per_row_ * static_cast<std::size_t>(height_), 0),
      last_room_(cells_.size(), -1) {}

CellIndex::~CellIndex() = default;

bool CellIndex::stands_at(const Entry& entry, int x, int y) {
  return entry.entity->x == x && entry.entity->y == y;
}

void CellIndex::insert(Cell& cell, const Entry& entry) {
  cell.insert(std::upper_bound(cell.begin(), cell.end(), entry, before), entry);
}

void CellIndex::note_occupancy(int x, int y) {
  if (!on_map(x, y)) {
    return;
  }
  // For x = 70 this is the row's second word, and the bit below is bit 6.
  const std::size_t word =
      static_cast<std::size_t>(y) * words_per_row_ + static_cast<std::size_t>(x) / 64;
  const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(x) % 64);
  if (cells_[slot(x, y)].empty()) {
    occupied_[word] &= ~bit;
  } else {
    occupied_[word] |= bit;
  }
}

void CellIndex::enter(Entity& entity, int holder, std::uint64_t order) {
  if (entity.cell_index_ != nullptr) {
    throw std::logic_error("an entity is listed on one cell index at a time");
  }
  insert(cell_for(entity.x, entity.y), Entry{&entity, holder, order});
  note_occupancy(entity.x, entity.y);
  entity.cell_index_ = this;
}

bool CellIndex::leave(const Entity& entity) {
  Cell& cell = cell_for(entity.x, entity.y);
  const auto found = find_entry(cell, entity);
  if (found == cell.end()) {
    return false;
  }
  // Must come before the erase, which invalidates found.
  found->entity->cell_index_ = nullptr;
  cell.erase(found);
  note_occupancy(entity.x, entity.y);
  return true;
}

void CellIndex::relocate(const Entity& entity, Point from) {
  Cell& old_cell = cell_for(from.x, from.y);
  const auto found = find_entry(old_cell, entity);
  if (found == old_cell.end()) {
    throw std::logic_error("a cell index was told of a move it did not see");
  }
  // Copied out because the erase below destroys the listed entry; holder and order survive the
  // move.
  const Entry moving = *found;
  Cell& new_cell = cell_for(entity.x, entity.y);
  // Also true for a move between two cells off the map, which share one list that is sorted
  // without regard to position.
  if (&new_cell == &old_cell) {
    return;
  }
  old_cell.erase(found);
  insert(new_cell, moving);
  note_occupancy(from.x, from.y);
  note_occupancy(entity.x, entity.y);
}

int CellIndex::holder_of(const Entity& entity) const {
  const Cell& cell = cell_for(entity.x, entity.y);
  const auto found = find_entry(cell, entity);
  return found == cell.end() ? -1 : found->holder;
}

bool CellIndex::empty_at(int x, int y) const {
  return !find_at(x, y, [](const Entry&) { return true; });
}

void CellIndex::cover(const std::vector<Point>& cells, int holder) {
  for (const Point cell : cells) {
    if (on_map(cell.x, cell.y)) {
      last_room_[slot(cell.x, cell.y)] = holder;
    } else {
      off_map_rooms_.emplace_back(cell, holder);
    }
  }
}

int CellIndex::last_room_at(Point cell) const {
  if (on_map(cell.x, cell.y)) {
    return last_room_[slot(cell.x, cell.y)];
  }
  // Rooms added later have higher holders, so the largest match is the last room.
  int last = -1;
  for (const auto& [covered, holder] : off_map_rooms_) {
    if (covered == cell) {
      last = std::max(last, holder);
    }
  }
  return last;
}

}  // namespace veskarod
