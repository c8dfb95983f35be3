#pragma once

#include <vector>

#include "world/utility.h"

namespace veskarod {

class Engine;
class GameMap;

// The building work a player orders on map cells: each order queues one job
// on the engine's shared queue, shows the pending-job marker on the cell
// until the job is done or cancelled, and says whether the cell could take
// the work.

// How many turns of effort each takes.
inline constexpr double WALL_WORK = 8.0;
inline constexpr double FLOOR_WORK = 4.0;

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

// Orders a "Build Wall" job, worked from the places of wall_work_places();
// its completion closes the cell, so paths go around it and walkers are
// stopped, and puts the catalogue's wall on it. It completes only once nobody
// stands on the cell. False, and nothing ordered, where the cell cannot take it.
bool order_wall(Engine& engine, Point cell);
// Orders a "Build Floor" job, worked standing on the cell; its completion
// puts the catalogue's stone floor there. False, and nothing ordered, where
// the cell cannot take it.
bool order_floor(Engine& engine, Point cell);

}  // namespace veskarod
