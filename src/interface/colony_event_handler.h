#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "interface/colony_tools.h"
#include "interface/input_handlers.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Engine;

// The key that shows and hides the rooms on the map.
inline constexpr SDL_Keycode ROOMS_KEY = SDLK_m;

// The mode's own keys, as the panel lists them after the tools'.
inline constexpr std::array<KeyHelp, 8> COLONY_MODE_KEYS{{
    {"M", "Rooms on map"},
    {"Space", "Pause"},
    {"+/-", "Pace"},
    {"V", "History"},
    {"Ctrl+S", "Save"},
    {"Esc", "Tool away; quit"},
    {"Click", "Pick brother"},
    {"Right", "Cancel orders"},
}};

// The colony's play mode: everything the game's play mode does, and the
// colony's tools and pace besides.
//
// Keys: each tool's key (the table of colony tools) takes it out; the same
// key again, or Escape, puts it away (Escape quits only with no tool out).
// Space pauses and resumes; + (also = and the keypad's plus) and - (also the
// keypad's minus) change the engine's pace; M shows or hides the rooms on
// the map.
//
// The mouse: with a tool out, the cell under the pointer is marked, and a
// drag begun on the map view marks its selection in the tool's shape, green
// on cells where the colony says the tool's order can go and red on the
// others (the Remove tool marks the cells of a room the player placed green
// too). Releasing a selection orders the tool's order on every cell that can
// take it, and the Remove tool takes away each room the player placed that
// the box covers whole; a tool with a menu opens it instead, only where the
// order can go: the room menu on the release of a box whose every cell can
// take a room (else the message log says why not), the prop menu on a press
// on a green cell. The left button alone does all this: the right button,
// with a tool out or not, drags a box that takes back, on release, the
// orders waiting on its cells, marked green where one waits. A press or a
// release of another button than the one that began a drag is passed over.
// A press anywhere off the map view is no map press: it only ever reaches
// the widgets, where a tool button chooses its tool. Button events count
// where they happen, as a motion there first. A left press on the map view
// with no tool out selects the brother standing there (or none).
class ColonyEventHandler : public MainGameEventHandler {
 public:
  explicit ColonyEventHandler(Engine& engine);

  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;
  std::optional<ActionList> ev_mousebuttondown(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousebuttonup(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousemotion(const SDL_MouseMotionEvent& event) override;

  // The engine's picture, the rooms if shown and the selected brother's
  // marker, and over them, with a tool out, the marked cells that lie on
  // the map view, coloured as the world stands now. The map position under
  // the pointer follows the view as it scrolls under a still pointer.
  void on_render(TCOD_Console& console) override;

  // Takes out `tool`, or puts the tools away when it is the one out or NONE.
  // Any drag in progress ends without acting; the pointer's cell is marked
  // for the new tool at once.
  void choose_tool(MouseDesiredAction tool);

  // For each cell of the selection, in order: whether the colony says the
  // tool's order can go on its map cell.
  std::vector<bool> green_cells() const;

  bool is_horizontal_or_vertical_drag() const override;
  bool is_box_drag() const override;
  void resume() override;

  // Whether the rooms are drawn on the map: each tinted, with its name.
  bool rooms_shown = true;

 private:
  // Brings the selection and its marks up to date with the pointer.
  void follow_pointer();
  void track_button_event(const SDL_MouseButtonEvent& event);
  void clear_marks();
  bool is_on_view(Point cell) const;
  // What the release of a drag does with the tool out.
  ActionList act_on_selection();
  // What a press on the map view does with the tool out.
  ActionList act_on_press();
  std::vector<Point> selected_map_cells() const;
  // Whether the cell under the pointer, or the selection, is marked.
  bool marks_cells() const;

  // The button whose press began the drag in progress, if one is.
  Uint8 drag_button_ = 0;
  // The drag in progress is the right button's, which takes orders back.
  bool cancelling_ = false;
};

}  // namespace veskarod
