#pragma once

#include <vector>

#include "world/utility.h"

namespace veskarod {

class Entity;
class GameMap;

// Which cells can take the building work a player orders, and where its
// builders stand.

// How many turns of effort each takes.
inline constexpr double WALL_WORK = 8.0;
inline constexpr double FLOOR_WORK = 4.0;
inline constexpr double PROP_WORK = 1.0;
inline constexpr double REMOVE_WORK = 4.0;

// Whether a mover can stand on `cell`: it lies on the map, is walkable and
// nothing there blocks.
bool can_stand_on(const GameMap& map, Point cell);

// The cells a wall on `cell` is built from: its walkable neighbours on the
// map, in the fixed neighbour order, but those where something blocks and
// those with a job already waiting. Skipping waiting cells keeps builders of
// a line of walls from each standing on a wall still to be built, where each
// would wait for the other to step off.
std::vector<Point> wall_work_places(const GameMap& map, Point cell);

// Whether a wall can be ordered on `cell`: it lies on the map, is walkable,
// holds no prop (a wall, a floor, a waiting job's marker, a door...) and has
// a place to be built from. Actors may stand there: the wall waits for them.
bool can_take_wall(const GameMap& map, Point cell);
// Whether a floor can be ordered on `cell`: it lies on the map, is walkable
// and holds no prop.
bool can_take_floor(const GameMap& map, Point cell);
// Whether a prop can be ordered on `cell`: it lies on the map, is walkable
// and nothing at all stands there, so its builder can stand on it.
bool can_take_prop(const GameMap& map, Point cell);
// Whether `cell` can be part of a room: it lies on the map and is walkable.
bool can_take_room(const GameMap& map, Point cell);

// What the colony built on `cell` (a wall, a floor or a prop) and still
// stands there; none where it built nothing.
const Entity* built_on(const GameMap& map, Point cell);
// The cells a brother takes down what was built on `cell` from: those a
// wall is built from for a wall, which stands in the way; the cell itself
// for anything else.
std::vector<Point> removal_work_places(const GameMap& map, Point cell);
// Whether a removal can be ordered on `cell`: the colony built something
// there that still stands, no work waits there yet, and there is a place to
// work it from.
bool can_take_removal(const GameMap& map, Point cell);

}  // namespace veskarod
