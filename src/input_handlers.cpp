/*
 * Takes SDL events from the queue and routes them to the mode's handlers. handle_events turns a
 * pointer position into a console cell and passes the event to handle_event, which hands it to
 * dispatch to pick the ev_ method by type. The handlers here keep the engine's pointer positions
 * current and pass on a quit request; the others return nothing. perform_all is there for modes
 * that do get actions back.
 */
#include "input_handlers.h"

#include <libtcod/context.h>

#include "engine.h"

namespace veskarod {

namespace {
// Pointer events arrive in window pixels; the modes work in console cells.
void convert_to_console_cells(TCOD_Context& context, SDL_Event& event) {
  // SDL_Event is a union, so the pointers are set only for the types that carry a position; they
  // stay null for the rest, whose bytes must not be rewritten.
  int* x = nullptr;
  int* y = nullptr;
  if (event.type == SDL_MOUSEMOTION) {
    x = &event.motion.x;
    y = &event.motion.y;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    x = &event.button.x;
    y = &event.button.y;
  }
  if (x != nullptr) {
    TCOD_context_screen_pixel_to_tile_i(&context, x, y);
  }
}
}  // namespace

EventHandler::EventHandler(Engine& owner) : engine(owner) {}

EventHandler::~EventHandler() = default;

void EventHandler::handle_events(TCOD_Context& context) {
  SDL_Event event;
  // The quit test comes before the poll, so once quitting is requested no further event is taken
  // off the queue.
  while (!engine.quit_requested() && SDL_PollEvent(&event)) {
    convert_to_console_cells(context, event);
    handle_event(event);
  }
}

void EventHandler::handle_event(const SDL_Event& event) { dispatch(event); }

std::optional<ActionList> EventHandler::dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return ev_quit(event.quit);
    case SDL_KEYDOWN:
      return ev_keydown(event.key);
    case SDL_MOUSEMOTION:
      return ev_mousemotion(event.motion);
    case SDL_MOUSEBUTTONDOWN:
      return ev_mousebuttondown(event.button);
    case SDL_MOUSEBUTTONUP:
      return ev_mousebuttonup(event.button);
    default:
      return std::nullopt;
  }
}

std::optional<ActionList> EventHandler::ev_keydown(const SDL_KeyboardEvent&) {
  return std::nullopt;
}

std::optional<ActionList> EventHandler::ev_mousebuttondown(const SDL_MouseButtonEvent&) {
  return std::nullopt;
}

std::optional<ActionList> EventHandler::ev_mousebuttonup(const SDL_MouseButtonEvent&) {
  return std::nullopt;
}

std::optional<ActionList> EventHandler::ev_mousemotion(const SDL_MouseMotionEvent& event) {
  engine.mouse_location = {event.x, event.y};
  if (engine.is_mouse_in_map()) {
    // Takes off the view's place on the console, then adds the map cell at the view's corner:
    // pointer x 12, offset 2 and render x 30 give map x 40. Off the map view the last map position
    // is kept.
    engine.map_mouse_location = {event.x - engine.map_x_offset + engine.map_render_x,
                                 event.y - engine.map_y_offset + engine.map_render_y};
  }
  return std::nullopt;
}

std::optional<ActionList> EventHandler::ev_quit(const SDL_QuitEvent&) {
  engine.request_quit();
  return std::nullopt;
}

void EventHandler::on_render(TCOD_Console& console) { engine.render(console); }

void EventHandler::perform_all(const ActionList& actions) {
  for (const auto& action : actions) {
    // Asked ahead of each action, so when one of them requests the quit, those after it are not
    // performed.
    if (engine.quit_requested()) {
      return;
    }
    action->perform();
  }
}

}  // namespace veskarod
