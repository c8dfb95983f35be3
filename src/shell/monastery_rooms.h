#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "world/rooms.h"
#include "world/utility.h"

namespace veskarod {
class GameMap;
}

namespace veskarod {

// The cells inside the low walls of the cloister garth on the painted
// grounds, their corners.
inline constexpr Point GARTH_FIRST{33, 25};
inline constexpr Point GARTH_LAST{63, 47};

// A building of the painted grounds that a room type fits, known by the sign
// painted on its floor: the sign's first letter lies at `sign_at`.
struct Building {
  RoomType type;
  std::string_view sign;
  Point sign_at;
};

// The quire is the church's east end, with the choir stalls; its sign names
// the church.
inline constexpr std::array<Building, 5> MONASTERY_BUILDINGS{{
    {RoomType::QUIRE, "CHURCH", {70, 13}},
    {RoomType::CELLARIUM, "CELLARIUM", {16, 22}},
    {RoomType::CHAPTER_HOUSE, "CHAPTER HOUSE", {72, 33}},
    {RoomType::DORMITORY, "DORMITORY", {74, 50}},
    {RoomType::REFECTORY, "REFECTORY", {44, 64}},
}};

// The walkable cells reached from `start` by steps to the four neighbours
// without leaving the rectangle of corners `first` and `last`, `start`
// first; none when `start` is not such a cell.
std::vector<Point> walkable_region(const GameMap& map, Point start, Point first, Point last);

// The floor of the walled building around `seed`: a rectangle of walkable
// cells grown from it one row or column at a time, the four sides in turn,
// while the whole new row or column is walkable. A doorway, narrower than a
// wall, never lets it out. Column by column, as box_between gives them; none
// when `seed` is not walkable.
std::vector<Point> building_floor(const GameMap& map, Point seed);

// Whether the map shows the building's sign: its letters where the sign
// lies (a space is a blank board, whatever it shows).
bool shows_sign(const GameMap& map, const Building& building);

// Adds the monastery's rooms to the map: the garth's walkable cells reached
// from `garth_cell` as the CLOISTER, then, in the order above, a room for each
// building whose sign the map shows, each told in the message log of the
// map's engine. Returns the cloister.
Room& add_monastery_rooms(GameMap& map, Point garth_cell);

}  // namespace veskarod
