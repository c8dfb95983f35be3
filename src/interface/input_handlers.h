#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "world/action.h"
#include "world/utility.h"

struct TCOD_Console;
struct TCOD_Context;

namespace veskarod {

class Engine;

// The mouse tool in use.
enum class MouseDesiredAction { NONE, BUILD_WALL, BUILD_FLOOR, PLACE_PROP, PLACE_ROOM, REMOVE };
// The shape of the current mouse drag.
enum class DragMode { NONE, STRAIGHT, HORIZONTAL, VERTICAL, BOX };

using ActionList = std::vector<std::unique_ptr<Action>>;

// The cursor keys of the list-like modes and the step each moves the cursor.
inline constexpr std::array<std::pair<SDL_Keycode, int>, 4> CURSOR_Y_KEYS{{
    {SDLK_UP, -1},
    {SDLK_DOWN, 1},
    {SDLK_PAGEUP, -10},
    {SDLK_PAGEDOWN, 10},
}};

// The step of a cursor key, or nothing for any other key.
std::optional<int> cursor_step(SDL_Keycode key);

// The base of every input mode: turns events into actions. The base mode
// tracks the pointer, honours the window's close button and draws the
// engine's picture; other events do nothing.
class EventHandler {
 public:
  explicit EventHandler(Engine& engine);
  virtual ~EventHandler();
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  // Takes every pending event of the window, converts its position to console
  // cells and handles it, until the queue is empty or the quit request is made.
  // The fullscreen key switches the window instead and reaches no mode.
  virtual void handle_events(TCOD_Context& context);
  // Handles one event whose position is already in console cells. The base
  // mode ignores what the handler returns.
  virtual void handle_event(const SDL_Event& event);

  std::optional<ActionList> dispatch(const SDL_Event& event);
  virtual std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event);
  virtual std::optional<ActionList> ev_mousebuttondown(const SDL_MouseButtonEvent& event);
  virtual std::optional<ActionList> ev_mousebuttonup(const SDL_MouseButtonEvent& event);
  virtual std::optional<ActionList> ev_mousemotion(const SDL_MouseMotionEvent& event);
  virtual std::optional<ActionList> ev_quit(const SDL_QuitEvent& event);

  virtual void on_render(TCOD_Console& console);
  // The mode comes back after another mode took over from it: a drag it was
  // in has ended.
  virtual void resume() {}

  Engine& engine;
  MouseDesiredAction mouse_action = MouseDesiredAction::NONE;
  DragMode drag_mode = DragMode::NONE;
  bool is_mouse_down = false;
  std::optional<Point> mouse_down_location;
  std::optional<Point> mouse_up_location;
  std::optional<Point> map_mouse_down_location;
  std::optional<Point> map_mouse_up_location;

 protected:
  // Performs the actions in order; stops at once on the quit request. An
  // action that throws is reported in a diagnostic line naming the failure,
  // and the next one is performed.
  void perform_all(const ActionList& actions);
};

// Actions returned by a mode's handlers are performed at once, in order.
class ActingEventHandler : public EventHandler {
 public:
  using EventHandler::EventHandler;
  void handle_event(const SDL_Event& event) override;
};

// The play mode: walks, digs and quits by key, and keeps the mouse selection
// for the building and placement tools.
class MainGameEventHandler : public ActingEventHandler {
 public:
  using ActingEventHandler::ActingEventHandler;

  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;
  std::optional<ActionList> ev_mousebuttondown(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousebuttonup(const SDL_MouseButtonEvent& event) override;
  std::optional<ActionList> ev_mousemotion(const SDL_MouseMotionEvent& event) override;

  // The map position shown at console cell (x, y).
  Point screen_space_to_map_space(int x, int y) const;

  // Recomputes the selection from the press cell to the pointer's cell; it
  // holds only cells of the console, however far off it the press was.
  void set_highlight_squares();
  // The drag shapes of the tool in hand.
  virtual bool is_horizontal_or_vertical_drag() const;
  virtual bool is_box_drag() const;
  // True for a cell of the console: the map's view and the frame around it.
  bool is_on_console(Point cell) const;

  std::vector<Point> highlight_tiles;

 private:
  // The cells of the tool's shape from the press to the pointer, wherever
  // they lie; sets the drag mode.
  std::vector<Point> selection_shape(Point press, Point pointer);
  // Marks the selection in the highlight: green where a prop could go.
  void highlight_selection();
};

// A mode the game defines but never enters: only Escape does anything.
class GameOverEventHandler : public ActingEventHandler {
 public:
  using ActingEventHandler::ActingEventHandler;
  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;
};

// Shows the message log in a framed window and scrolls through it.
class HistoryViewer : public EventHandler {
 public:
  explicit HistoryViewer(Engine& engine);

  void on_render(TCOD_Console& console) override;
  std::optional<ActionList> ev_keydown(const SDL_KeyboardEvent& event) override;

  int log_length;
  int cursor;
};

}  // namespace veskarod
