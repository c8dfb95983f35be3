/*
 * Turns window events into changes of the engine's state and actions of the player. handle_events
 * polls SDL, keeps the fullscreen key to itself, turns pointer pixels into console cells and
 * passes each event on; dispatch then picks the ev_ method for its type. The base handler drops
 * the actions these return, while ActingEventHandler performs them. Pointer positions are shared
 * through the engine: motion events store them, and presses, releases and the selection read them
 * from there, not from their own event. The history viewer draws its window over the normal
 * picture and hands control back when closed.
 */
#include "interface/input_handlers.h"

#include <libtcod/context.h>

#include <algorithm>
#include <exception>

#include "actions/actions.h"
#include "interface/fullscreen_toggle.h"
#include "interface/game_window.h"
#include "interface/message_log.h"
#include "interface/placement_menus.h"
#include "interface/ui.h"
#include "interface/window_drawing.h"
#include "platform/diagnostics.h"
#include "platform/one_line.h"
#include "shell/engine.h"
#include "world/entity.h"

namespace veskarod {

EventHandler::EventHandler(Engine& owner) : engine(owner) {}

EventHandler::~EventHandler() = default;

void EventHandler::handle_events(TCOD_Context& context) {
  SDL_Event event;
  // Quitting is tested before polling, so events queued behind a quit are not taken out and
  // handled.
  while (!engine.quit_requested() && SDL_PollEvent(&event)) {
    // The window's own key: no input mode ever sees it.
    if (is_fullscreen_key(event)) {
      // A held key repeats its press; the window switches once.
      SDL_Window* window = TCOD_context_get_sdl_window(&context);
      if (window != nullptr && event.key.repeat == 0) {
        engine.fullscreen->toggle(*window);
      }
      continue;
    }
    // Changes the event in place, and must come before handling, since the handlers reckon in
    // cells.
    convert_to_console_cells(context, event);
    handle_event(event);
  }
}

// The actions dispatch returns are discarded here; a handler that wants them performed overrides
// this, as ActingEventHandler does.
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

// An empty result means the key is not a cursor key, which the history viewer takes as a wish to
// close unless it is Home or End.
std::optional<int> cursor_step(SDL_Keycode key) {
  for (const auto& [cursor_key, step] : CURSOR_Y_KEYS) {
    if (cursor_key == key) {
      return step;
    }
  }
  return std::nullopt;
}

std::optional<ActionList> EventHandler::ev_mousemotion(const SDL_MouseMotionEvent& event) {
  engine.mouse_location = {event.x, event.y};
  engine.ui->mousemove(event.x, event.y);
  // Outside the map view the last map cell is kept. Inside, a pointer at column 5, with the view
  // drawn from column 2 and showing the map from column 10, is on map column 5 - 2 + 10 = 13.
  if (engine.is_mouse_in_map()) {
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
    // Asked before each action, as the one before it may have requested the quit; the rest are
    // then left undone.
    if (engine.quit_requested()) {
      return;
    }
    // Nothing a player does in the window ends the program but quitting: an
    // action that fails is reported, and play goes on with the next.
    try {
      if (action) {
        action->perform();
      }
    } catch (const std::exception& failure) {
      print_diagnostic("An action failed: " + one_line(failure.what()));
    }
  }
}

namespace {
ActionList just(std::unique_ptr<Action> action) {
  ActionList actions;
  // A braced list would copy its elements, which a unique_ptr forbids, so the action is moved in.
  actions.push_back(std::move(action));
  return actions;
}

// In cells, for each axis on its own: a distance of 5 already counts as past it.
constexpr int SELECTION_THRESHOLD = 5;
}  // namespace

void ActingEventHandler::handle_event(const SDL_Event& event) {
  if (const std::optional<ActionList> actions = dispatch(event)) {
    perform_all(*actions);
  }
}

std::optional<ActionList> MainGameEventHandler::ev_keydown(const SDL_KeyboardEvent& event) {
  Actor& player = engine.player();
  switch (event.keysym.sym) {
    case SDLK_UP:
      return just(std::make_unique<BumpAction>(&player, 0, -1));
    case SDLK_DOWN:
      return just(std::make_unique<BumpAction>(&player, 0, 1));
    case SDLK_LEFT:
      return just(std::make_unique<BumpAction>(&player, -1, 0));
    case SDLK_RIGHT:
      return just(std::make_unique<BumpAction>(&player, 1, 0));
    case SDLK_v:
      engine.set_event_handler(std::make_unique<HistoryViewer>(engine));
      return ActionList{};
    case SDLK_d:
      return just(std::make_unique<DigAction>(&player));
    case SDLK_ESCAPE:
      return just(std::make_unique<EscapeAction>(&player));
    default:
      return ActionList{};
  }
}

std::optional<ActionList> MainGameEventHandler::ev_mousebuttondown(const SDL_MouseButtonEvent&) {
  is_mouse_down = true;
  mouse_down_location = engine.mouse_location;
  map_mouse_down_location = engine.map_mouse_location;
  drag_mode = DragMode::NONE;
  // The press was stored just above, so press and pointer are the same cell and the selection
  // starts as that single cell.
  set_highlight_squares();
  // A press off the console points at no cell of the map.
  if (mouse_action == MouseDesiredAction::PLACE_PROP && is_on_console(engine.mouse_location)) {
    engine.set_event_handler(std::make_unique<PropPlacer>(engine, *map_mouse_down_location));
  }
  return engine.ui->mousedown(engine.mouse_location.x, engine.mouse_location.y);
}

std::optional<ActionList> MainGameEventHandler::ev_mousebuttonup(const SDL_MouseButtonEvent&) {
  is_mouse_down = false;
  mouse_up_location = engine.mouse_location;
  map_mouse_up_location = engine.map_mouse_location;
  // Only the marks go: highlight_tiles keeps the cells last selected.
  engine.ui->highlight.clear();
  return ActionList{};
}

std::optional<ActionList> MainGameEventHandler::ev_mousemotion(const SDL_MouseMotionEvent& event) {
  // The base must run first: it stores the new pointer position that the selection below is built
  // from.
  EventHandler::ev_mousemotion(event);
  if (!engine.is_mouse_in_map()) {
    return std::nullopt;
  }
  if (is_mouse_down) {
    set_highlight_squares();
  }
  // With no tool in hand nothing is marked, even during a drag. With a tool but no button held,
  // the mark is the one cell under the pointer.
  if (mouse_action != MouseDesiredAction::NONE) {
    if (!is_mouse_down) {
      engine.ui->highlight.clear();
      highlight_tiles = {engine.mouse_location};
    }
    highlight_selection();
  }
  return std::nullopt;
}

void MainGameEventHandler::highlight_selection() {
  // Marks are added to those already there, so ev_mousemotion clears the highlight before each
  // call. The map cell is what gets tested, the screen cell what gets painted.
  for (const Point cell : highlight_tiles) {
    const Point at = screen_space_to_map_space(cell.x, cell.y);
    const bool free = engine.game_map->can_place_prop_in_tile(at.x, at.y);
    engine.ui->highlight.add_tile(cell, free ? GREEN : RED);
  }
}

Point MainGameEventHandler::screen_space_to_map_space(int x, int y) const {
  return {x - engine.map_x_offset + engine.map_render_x,
          y - engine.map_y_offset + engine.map_render_y};
}

bool MainGameEventHandler::is_horizontal_or_vertical_drag() const {
  return mouse_action == MouseDesiredAction::BUILD_WALL;
}

bool MainGameEventHandler::is_box_drag() const {
  return mouse_action == MouseDesiredAction::BUILD_FLOOR ||
         mouse_action == MouseDesiredAction::PLACE_ROOM;
}

bool MainGameEventHandler::is_on_console(Point cell) const {
  // The console is taken as the map view with an equal margin on both sides: a view 60 wide at
  // offset 2 makes columns 0 to 63 valid.
  return 0 <= cell.x && cell.x < engine.map_render_width + 2 * engine.map_x_offset && 0 <= cell.y &&
         cell.y < engine.map_render_height + 2 * engine.map_y_offset;
}

void MainGameEventHandler::set_highlight_squares() {
  engine.ui->highlight.clear();
  // Before any press the pointer stands in for it, which gives a single cell.
  highlight_tiles =
      selection_shape(mouse_down_location.value_or(engine.mouse_location), engine.mouse_location);
  // A press in the black margin of a window larger than the picture is on a
  // cell off the console: only the part of the shape on the console counts.
  std::erase_if(highlight_tiles, [this](Point cell) { return !is_on_console(cell); });
}

std::vector<Point> MainGameEventHandler::selection_shape(Point press, Point pointer) {
  // Coming back to the pressed cell also forgets the direction, so a wall drag can choose afresh.
  if (pointer == press) {
    drag_mode = DragMode::NONE;
    return {press};
  }
  if (is_horizontal_or_vertical_drag()) {
    const int dx = std::abs(pointer.x - press.x);
    const int dy = std::abs(pointer.y - press.y);
    // Near the press the longer side decides, and a tie is vertical. From (10, 10), a pointer at
    // (13, 11) gives a row from 10 to 13. At (18, 12) only dx has passed the threshold, so it
    // stays horizontal; at (18, 17) both have, and no branch changes drag_mode.
    if (dx < SELECTION_THRESHOLD && dy < SELECTION_THRESHOLD) {
      drag_mode = dy < dx ? DragMode::HORIZONTAL : DragMode::VERTICAL;
    } else if (dy < SELECTION_THRESHOLD) {
      drag_mode = DragMode::HORIZONTAL;
    } else if (dx < SELECTION_THRESHOLD) {
      drag_mode = DragMode::VERTICAL;
    }
    // Past the threshold both ways, the direction chosen near the start holds.
    if (drag_mode == DragMode::VERTICAL) {
      return vertical_line_between(press.y, pointer.y, press.x);
    }
    if (drag_mode == DragMode::HORIZONTAL) {
      return horizontal_line_between(press.x, pointer.x, press.y);
    }
    // Reached when the pointer is past the threshold both ways before a direction was chosen;
    // nothing is selected until it comes nearer on one axis.
    return {};
  }
  if (is_box_drag()) {
    drag_mode = DragMode::BOX;
    return box_between(press, pointer);
  }
  // The remaining tools select no more than the pressed cell, so a pointer that has left it
  // selects nothing.
  return {};
}

std::optional<ActionList> GameOverEventHandler::ev_keydown(const SDL_KeyboardEvent& event) {
  if (event.keysym.sym == SDLK_ESCAPE) {
    return just(std::make_unique<EscapeAction>(&engine.player()));
  }
  return ActionList{};
}

namespace {
constexpr int HISTORY_MARGIN = 3;
constexpr const char* HISTORY_TITLE = "\u2524Message history\u251c";
}  // namespace

// The length is taken once, on opening. The cursor is computed from it, so log_length must be
// declared before cursor in the class. An empty log starts the cursor at -1.
HistoryViewer::HistoryViewer(Engine& owner)
    : EventHandler(owner),
      log_length(static_cast<int>(owner.message_log->messages.size())),
      cursor(log_length - 1) {}

void HistoryViewer::on_render(TCOD_Console& console) {
  // The normal picture goes first, as the window is laid over it.
  EventHandler::on_render(console);
  const int width = std::min(console.w, engine.picture_columns()) - 2 * HISTORY_MARGIN;
  const int height = std::min(console.h, engine.picture_rows()) - 2 * HISTORY_MARGIN;
  const tcod::ConsolePtr window = window_drawing::framed_window(width, height);
  window_drawing::print_centred(*window, 0, HISTORY_TITLE, WHITE);
  const std::vector<Message>& all = engine.message_log->messages;
  // The cursor's message is the last one shown: cursor 4 shows the first five. The clamp matters
  // for an empty log, where a key can move the cursor to 0 though there is nothing to show.
  const auto shown =
      static_cast<std::size_t>(std::clamp(cursor + 1, 0, static_cast<int>(all.size())));
  const std::vector<Message> on_view(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shown));
  // The text starts at 1, 1 and is two smaller each way, to stay inside the frame.
  MessageLog::render_messages(*window, 1, 1, width - 2, height - 2, on_view);
  window_drawing::blit_whole(*window, console, HISTORY_MARGIN, HISTORY_MARGIN);
}

std::optional<ActionList> HistoryViewer::ev_keydown(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  if (const std::optional<int> step = cursor_step(key)) {
    // Only a step taken from the very end wraps round. With ten messages, up from 0 goes to 9 and
    // down from 9 to 0, but a step of -10 from 4 stops at 0.
    if (*step < 0 && cursor == 0) {
      cursor = log_length - 1;
    } else if (*step > 0 && cursor == log_length - 1) {
      cursor = 0;
    } else {
      cursor = std::max(0, std::min(cursor + *step, log_length - 1));
    }
  } else if (key == SDLK_HOME) {
    cursor = 0;
  } else if (key == SDLK_END) {
    cursor = log_length - 1;
  } else {
    engine.back_to_play();
  }
  return std::nullopt;
}

}  // namespace veskarod
