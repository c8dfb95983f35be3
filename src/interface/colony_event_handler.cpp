#include "interface/colony_event_handler.h"

#include <libtcod/console.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "interface/highlight.h"
#include "interface/mode_actions.h"
#include "interface/placement_menus.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/entity.h"

namespace veskarod {

namespace {

constexpr std::array<std::pair<SDL_Keycode, MouseDesiredAction>, 4> TOOL_KEYS{{
    {SDLK_w, MouseDesiredAction::BUILD_WALL},
    {SDLK_f, MouseDesiredAction::BUILD_FLOOR},
    {SDLK_r, MouseDesiredAction::PLACE_ROOM},
    {SDLK_p, MouseDesiredAction::PLACE_PROP},
}};

using Command = std::function<void()> ColonyCommands::*;

// On most layouts + is a shifted =, so = counts as + and the keypad's keys
// count as well.
constexpr std::array<std::pair<SDL_Keycode, Command>, 6> PACE_KEYS{{
    {SDLK_SPACE, &ColonyCommands::toggle_pause},
    {SDLK_PLUS, &ColonyCommands::faster},
    {SDLK_EQUALS, &ColonyCommands::faster},
    {SDLK_KP_PLUS, &ColonyCommands::faster},
    {SDLK_MINUS, &ColonyCommands::slower},
    {SDLK_KP_MINUS, &ColonyCommands::slower},
}};

template <typename Value, std::size_t N>
std::optional<Value> lookup(const std::array<std::pair<SDL_Keycode, Value>, N>& table,
                            SDL_Keycode key) {
  for (const auto& [bound, value] : table) {
    if (bound == key) {
      return value;
    }
  }
  return std::nullopt;
}

ActionList one(std::unique_ptr<Action> action) {
  ActionList actions;
  actions.push_back(std::move(action));
  return actions;
}

bool is_complete(const ColonyCommands& commands) {
  return commands.toggle_pause && commands.faster && commands.slower && commands.can_build_wall &&
         commands.can_build_floor && commands.order_wall && commands.order_floor;
}

}  // namespace

ColonyEventHandler::ColonyEventHandler(Engine& owner, ColonyCommands commands)
    : MainGameEventHandler(owner), commands_(std::move(commands)) {
  if (!is_complete(commands_)) {
    throw std::invalid_argument("the colony's play mode needs every command of the colony");
  }
}

std::optional<ActionList> ColonyEventHandler::ev_keydown(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  Entity* player = &engine.player();
  if (const std::optional<MouseDesiredAction> tool = lookup(TOOL_KEYS, key)) {
    return one(std::make_unique<ChooseToolAction>(player, *this, *tool));
  }
  if (key == SDLK_ESCAPE && mouse_action != MouseDesiredAction::NONE) {
    return one(std::make_unique<ChooseToolAction>(player, *this, MouseDesiredAction::NONE));
  }
  if (const std::optional<Command> command = lookup(PACE_KEYS, key)) {
    return one(std::make_unique<ColonyCommandAction>(player, commands_.*(*command)));
  }
  return MainGameEventHandler::ev_keydown(event);
}

std::optional<ActionList> ColonyEventHandler::ev_mousemotion(const SDL_MouseMotionEvent& event) {
  EventHandler::ev_mousemotion(event);
  follow_pointer();
  return std::nullopt;
}

std::optional<ActionList> ColonyEventHandler::ev_mousebuttondown(
    const SDL_MouseButtonEvent& event) {
  track_button_event(event);
  const Point pointer = engine.mouse_location;
  if (engine.is_mouse_in_map()) {
    is_mouse_down = true;
    mouse_down_location = pointer;
    map_mouse_down_location = engine.map_mouse_location;
    drag_mode = DragMode::NONE;
    follow_pointer();
    if (mouse_action == MouseDesiredAction::PLACE_PROP) {
      engine.set_event_handler(std::make_unique<PropPlacer>(engine, *map_mouse_down_location));
    }
  }
  ActionList actions;
  if (const std::optional<MouseDesiredAction> tool =
          tool_button_at(*engine.ui, pointer.x, pointer.y)) {
    actions.push_back(std::make_unique<ChooseToolAction>(&engine.player(), *this, *tool));
  }
  engine.ui->mousedown(pointer.x, pointer.y);
  return actions;
}

std::optional<ActionList> ColonyEventHandler::ev_mousebuttonup(const SDL_MouseButtonEvent& event) {
  track_button_event(event);
  const bool was_dragging = is_mouse_down;
  is_mouse_down = false;
  mouse_up_location = engine.mouse_location;
  map_mouse_up_location = engine.map_mouse_location;
  ActionList actions = was_dragging ? act_on_selection() : ActionList{};
  follow_pointer();
  return actions;
}

void ColonyEventHandler::track_button_event(const SDL_MouseButtonEvent& event) {
  SDL_MouseMotionEvent motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.x = event.x;
  motion.y = event.y;
  ev_mousemotion(motion);
}

void ColonyEventHandler::follow_pointer() {
  if (!engine.is_mouse_in_map()) {
    // A drag keeps what it last marked on the view; a hover marker goes.
    if (!is_mouse_down) {
      clear_marks();
    }
    return;
  }
  if (is_mouse_down) {
    set_highlight_squares();
  } else {
    clear_marks();
    if (mouse_action != MouseDesiredAction::NONE) {
      highlight_tiles = {engine.mouse_location};
    }
  }
  if (mouse_action == MouseDesiredAction::NONE) {
    return;
  }
  const std::vector<bool> green = green_cells();
  for (std::size_t i = 0; i < highlight_tiles.size(); ++i) {
    engine.ui->highlight.add_tile(highlight_tiles[i], green[i] ? GREEN : RED);
  }
}

void ColonyEventHandler::clear_marks() {
  engine.ui->highlight.clear();
  highlight_tiles.clear();
}

std::vector<bool> ColonyEventHandler::green_cells() const {
  std::vector<bool> green;
  green.reserve(highlight_tiles.size());
  const auto each_cell = [&](const auto& can_take) {
    for (const Point cell : highlight_tiles) {
      green.push_back(can_take(screen_space_to_map_space(cell.x, cell.y)));
    }
  };
  switch (mouse_action) {
    case MouseDesiredAction::BUILD_WALL:
      each_cell(commands_.can_build_wall);
      break;
    case MouseDesiredAction::BUILD_FLOOR:
      each_cell(commands_.can_build_floor);
      break;
    case MouseDesiredAction::PLACE_PROP:
    case MouseDesiredAction::PLACE_ROOM: {
      const GameMap& map = *engine.game_map;
      each_cell([&](Point at) { return map.can_place_prop_in_tile(at.x, at.y); });
      break;
    }
    case MouseDesiredAction::NONE:
      green.assign(highlight_tiles.size(), false);
      break;
  }
  return green;
}

void ColonyEventHandler::choose_tool(MouseDesiredAction tool) {
  mouse_action = tool == mouse_action ? MouseDesiredAction::NONE : tool;
  is_mouse_down = false;
  drag_mode = DragMode::NONE;
  follow_pointer();
}

ActionList ColonyEventHandler::act_on_selection() {
  switch (mouse_action) {
    case MouseDesiredAction::BUILD_WALL:
      return order_green_cells(commands_.order_wall);
    case MouseDesiredAction::BUILD_FLOOR:
      return order_green_cells(commands_.order_floor);
    case MouseDesiredAction::PLACE_ROOM:
      if (!highlight_tiles.empty()) {
        engine.set_event_handler(std::make_unique<RoomPlacer>(engine, selected_map_cells()));
      }
      return {};
    case MouseDesiredAction::PLACE_PROP:
    case MouseDesiredAction::NONE:
      return {};
  }
  return {};
}

ActionList ColonyEventHandler::order_green_cells(const std::function<bool(Point)>& order) const {
  const std::vector<bool> green = green_cells();
  const std::vector<Point> cells = selected_map_cells();
  ActionList orders;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (green[i]) {
      orders.push_back(std::make_unique<ColonyCommandAction>(
          &engine.player(), [order, at = cells[i]] { order(at); }));
    }
  }
  return orders;
}

std::vector<Point> ColonyEventHandler::selected_map_cells() const {
  std::vector<Point> cells;
  cells.reserve(highlight_tiles.size());
  for (const Point cell : highlight_tiles) {
    cells.push_back(screen_space_to_map_space(cell.x, cell.y));
  }
  return cells;
}

bool ColonyEventHandler::is_on_view(Point cell) const {
  return engine.map_x_offset <= cell.x && cell.x < engine.map_x_offset + engine.map_render_width &&
         engine.map_y_offset <= cell.y && cell.y < engine.map_y_offset + engine.map_render_height;
}

void ColonyEventHandler::on_render(TCOD_Console& console) {
  EventHandler::on_render(console);
  // The highlight is the engine's and outlives the modes: a fresh mode, its
  // tools away, may find the last mode's marks there until the pointer moves.
  if (mouse_action == MouseDesiredAction::NONE) {
    return;
  }
  // The world changes under a still pointer (a wall goes up, an order puts
  // its marker down, a brother steps on): the marks are coloured anew for
  // every picture.
  follow_pointer();
  // Only what lies on the view, and so on the console, is drawn.
  Highlight on_view;
  for (const auto& [cell, colour] : engine.ui->highlight.tiles) {
    if (is_on_view(cell) && cell.x < console.w && cell.y < console.h) {
      on_view.add_tile(cell, colour);
    }
  }
  on_view.render(console);
}

}  // namespace veskarod
