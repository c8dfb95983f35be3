#pragma once

#include <memory>
#include <string>

#include "colony/calendar.h"
#include "world/movement_bounds.h"
#include "world/utility.h"

namespace veskarod {

struct ColonyDay;
class Engine;
class EventHandler;
class GameMap;
class PosterTable;
class TurnPace;
class UI;

// A map's size in cells.
struct MapSize {
  int width;
  int height;
};

// The content of a world, which the engine is given instead of choosing it:
// what the fresh map is dressed with, where the player starts, the play mode,
// the widgets and the posters. The engine asks for each once while it is
// built, in the order below, and for a new play mode whenever another mode
// hands back to play. A program's own options reach its scenario when the
// program makes it.
class Scenario {
 public:
  virtual ~Scenario() = default;

  // The map's size: the game's grounds unless the world says otherwise.
  virtual MapSize map_size() const { return {200, 150}; }
  // Where movers may step and whose steps move the view: the game's rule
  // unless the world says otherwise.
  virtual MovementBounds movement_bounds() const { return MovementBounds::VIEW; }
  // The pace of the world's turns, which the engine owns: none for the
  // game's one tick a frame, or a colony's turns a second.
  virtual std::unique_ptr<TurnPace> make_pace() const;
  // The monastery's day, starting at `now`: none unless the world keeps one.
  virtual std::unique_ptr<ColonyDay> make_day(DateTime now) const;
  // The map position the player is placed on, before the map is dressed.
  virtual Point player_start() const = 0;
  // Dresses the fresh map (plain walkable floor, the player on it) with its
  // ground and whatever stands on it, reading any files under `app_path`.
  // Throws an error naming the file for a required file that is missing or
  // bad.
  virtual void dress_map(GameMap& map, const std::string& app_path) const = 0;
  // A fresh play mode on `engine`: the mode the engine starts in, and the one
  // a closing menu or history viewer hands back to.
  virtual std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const = 0;
  // Whether a play mode that a menu or the history viewer took over from
  // comes back as it was (its tool in hand) when they close, instead of a
  // fresh one: the game's starts fresh.
  virtual bool keeps_play_mode() const { return false; }
  // The widget container and the widgets in it.
  virtual std::unique_ptr<UI> make_widgets(Engine& engine) const = 0;
  // The posters, in drawing order, placed on a map view of
  // view_width x view_height cells.
  virtual PosterTable make_posters(const std::string& app_path, int view_width,
                                   int view_height) const = 0;
};

}  // namespace veskarod
