#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "actions.h"
#include "utility.h"

struct TCOD_Console;
struct TCOD_Context;

namespace veskarod {

class Engine;

// The mouse tool in use.
enum class MouseDesiredAction { NONE, BUILD_WALL, BUILD_FLOOR, PLACE_PROP, PLACE_ROOM };
// The shape of the current mouse drag.
enum class DragMode { NONE, STRAIGHT, HORIZONTAL, VERTICAL, BOX };

using ActionList = std::vector<std::unique_ptr<Action>>;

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

  Engine& engine;
  MouseDesiredAction mouse_action = MouseDesiredAction::NONE;
  DragMode drag_mode = DragMode::NONE;
  bool is_mouse_down = false;
  std::optional<Point> mouse_down_location;
  std::optional<Point> mouse_up_location;
  std::optional<Point> map_mouse_down_location;
  std::optional<Point> map_mouse_up_location;

 protected:
  // Performs the actions in order; stops at once on the quit request.
  void perform_all(const ActionList& actions);
};

}  // namespace veskarod
