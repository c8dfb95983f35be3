#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "interface/colony_commands.h"
#include "interface/input_handlers.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Engine;

// The colony's play mode: everything the game's play mode does, and the
// colony's tools and pace besides.
//
// Keys: W, F, R and P choose the wall, floor, room and prop tools; the same
// key again, or Escape, puts the tool away (Escape quits only with no tool
// out). Space pauses and resumes; + (also = and the keypad's plus) and -
// (also the keypad's minus) change the pace.
//
// The mouse: with a tool out, the cell under the pointer is marked, and a
// drag begun on the map view marks its selection, green on cells that can
// take the tool's work and red on the others. Releasing a wall line or a
// floor box orders one wall or floor on every green cell; releasing a room
// box opens the room menu for its cells; pressing with the prop tool opens
// the prop menu for the pressed cell. A press anywhere off the map view is no
// map press: it only ever reaches the widgets, where a tool button chooses
// its tool. Button events count where they happen, as a motion there first.
class ColonyEventHandler : public MainGameEventHandler {
 public:
  // Every command must be given; throws std::invalid_argument otherwise.
  ColonyEventHandler(Engine& engine, ColonyCommands commands);

  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;
  std::optional<ActionList> ev_mousebuttondown(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousebuttonup(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousemotion(const SDL_MouseMotionEvent& event) override;

  // The engine's picture, and over it, with a tool out, the marked cells that
  // lie on the map view, coloured as the world stands now.
  void on_render(TCOD_Console& console) override;

  // Takes out `tool`, or puts the tools away when it is the one out or NONE.
  // Any drag in progress ends without acting; the pointer's cell is marked
  // for the new tool at once.
  void choose_tool(MouseDesiredAction tool);

  // For each cell of the selection, in order: whether its map cell can take
  // the current tool's work. The map is asked once for the whole selection.
  std::vector<bool> green_cells() const;

 private:
  // Brings the selection and its marks up to date with the pointer.
  void follow_pointer();
  void track_button_event(const SDL_MouseButtonEvent& event);
  void clear_marks();
  bool is_on_view(Point cell) const;
  // What the release of a drag does with the tool out.
  ActionList act_on_selection();
  ActionList order_green_cells(const std::function<bool(Point)>& order) const;
  std::vector<Point> selected_map_cells() const;

  ColonyCommands commands_;
};

}  // namespace veskarod
