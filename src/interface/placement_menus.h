#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "interface/input_handlers.h"
#include "world/rooms.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Engine;

// The shared look and keys of a placement menu: a framed list over the
// engine's picture; cursor keys move the selection, any other key closes the
// menu once that key's actions are performed.
class PlacementMenu : public EventHandler {
 public:
  PlacementMenu(Engine& engine, std::string title, std::vector<std::string> entries);

  // Performs what a key returned, then hands over to a fresh play mode if the
  // menu is closing. Further events of the batch still come here.
  void handle_event(const SDL_Event& event) override;
  void on_render(TCOD_Console& console) override;
  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;

  const std::vector<std::string>& entries() const { return entries_; }

  int selection = 0;
  bool shutting_down = false;

 protected:
  // The actions of Enter for the entry at `selection`.
  virtual ActionList confirm() = 0;

 private:
  std::string title_;
  std::vector<std::string> entries_;
};

// Picks one of the placeable props for `position`; Enter places the order
// for it with the colony, whose job creates the prop there.
class PropPlacer : public PlacementMenu {
 public:
  PropPlacer(Engine& engine, Point position);

  Point position;

 protected:
  ActionList confirm() override;
};

// Picks a room type for `room_tiles`; Enter places the order for the room
// with the colony, which creates it at once.
class RoomPlacer : public PlacementMenu {
 public:
  RoomPlacer(Engine& engine, std::vector<Point> room_tiles);

  std::vector<Point> room_tiles;

 protected:
  ActionList confirm() override;
};

}  // namespace veskarod
