/*
 * Turns keys and mouse events into the colony's actions and keeps the marks under the pointer up
 * to date. Button events first move the pointer, then begin or end a drag; follow_pointer rebuilds
 * highlight_tiles from the drag state and colours them through green_cells. On release the same
 * tiles, turned into map cells, become orders, a cancellation or a room menu. The tool in hand,
 * is_mouse_down and cancelling_ steer all of this, so they must be set before follow_pointer runs,
 * and a selection must be used before it is rebuilt.
 */
#include "interface/colony_event_handler.h"

#include <libtcod/console.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "colony/cancel_orders.h"
#include "colony/colony_log.h"
#include "colony/orders.h"
#include "colony/pending_marker.h"
#include "colony/room_removal.h"
#include "interface/colony_tools.h"
#include "interface/highlight.h"
#include "interface/mode_actions.h"
#include "interface/placement_menus.h"
#include "interface/room_overlay.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/entity.h"

namespace veskarod {

namespace {

// On most layouts + is a shifted =, so = counts as + and the keypad's keys
// count as well.
constexpr std::array<std::pair<SDL_Keycode, PaceChange>, 6> PACE_KEYS{{
    {SDLK_SPACE, PaceChange::TOGGLE_PAUSE},
    {SDLK_PLUS, PaceChange::FASTER},
    {SDLK_EQUALS, PaceChange::FASTER},
    {SDLK_KP_PLUS, PaceChange::FASTER},
    {SDLK_MINUS, PaceChange::SLOWER},
    {SDLK_KP_MINUS, PaceChange::SLOWER},
}};

// Gives nothing for a key outside the table, which lets ev_keydown pass the key on to the base
// mode.
std::optional<PaceChange> pace_change_for(SDL_Keycode key) {
  for (const auto& [bound, change] : PACE_KEYS) {
    if (bound == key) {
      return change;
    }
  }
  return std::nullopt;
}

// The actions are held by unique_ptr, which cannot be copied out of a braced list, so the single
// action is moved in.
ActionList one(std::unique_ptr<Action> action) {
  ActionList actions;
  actions.push_back(std::move(action));
  return actions;
}

}  // namespace

ColonyEventHandler::ColonyEventHandler(Engine& owner) : MainGameEventHandler(owner) {}

std::optional<ActionList> ColonyEventHandler::ev_keydown(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  Entity* player = &engine.player();
  // Tested ahead of the tool table, so S with Ctrl held saves even if a tool were bound to S.
  if (key == SDLK_s && (event.keysym.mod & KMOD_CTRL) != 0) {
    engine.request_save();
    return ActionList{};
  }
  if (const ColonyTool* row = tool_for_key(key)) {
    return one(std::make_unique<ChooseToolAction>(player, *this, row->tool));
  }
  if (key == ROOMS_KEY) {
    return one(std::make_unique<ToggleRoomsAction>(player, *this));
  }
  if (key == SDLK_ESCAPE && mouse_action != MouseDesiredAction::NONE) {
    return one(std::make_unique<ChooseToolAction>(player, *this, MouseDesiredAction::NONE));
  }
  if (const std::optional<PaceChange> change = pace_change_for(key)) {
    return one(std::make_unique<ChangePaceAction>(player, *change));
  }
  return MainGameEventHandler::ev_keydown(event);
}

std::optional<ActionList> ColonyEventHandler::ev_mousemotion(const SDL_MouseMotionEvent& event) {
  // The base handler must go first: it stores the pointer positions that follow_pointer then
  // reads.
  EventHandler::ev_mousemotion(event);
  follow_pointer();
  return std::nullopt;
}

std::optional<ActionList> ColonyEventHandler::ev_mousebuttondown(
    const SDL_MouseButtonEvent& event) {
  track_button_event(event);
  const bool left = event.button == SDL_BUTTON_LEFT;
  // Another button's press during a drag is passed over; the same button's
  // begins the drag afresh, as after a release that never came.
  if ((is_mouse_down && event.button != drag_button_) ||
      (!left && event.button != SDL_BUTTON_RIGHT)) {
    return ActionList{};
  }
  const Point pointer = engine.mouse_location;
  ActionList actions;
  if (engine.is_mouse_in_map()) {
    // The drag state is filled in before follow_pointer is called, since is_mouse_down selects
    // drag marking and cancelling_ decides both the shape and the colours.
    is_mouse_down = true;
    drag_button_ = event.button;
    cancelling_ = !left;
    mouse_down_location = pointer;
    map_mouse_down_location = engine.map_mouse_location;
    drag_mode = DragMode::NONE;
    follow_pointer();
    if (left) {
      actions = act_on_press();
      if (mouse_action == MouseDesiredAction::NONE) {
        actions.push_back(
            std::make_unique<SelectBrotherAction>(&engine.player(), engine.map_mouse_location));
      }
    }
  }
  // A right press ends here and reaches neither the tool buttons nor the widgets. A left press
  // goes on to both, even when it fell on the map.
  if (!left) {
    return actions;
  }
  if (const std::optional<MouseDesiredAction> tool =
          tool_button_at(*engine.ui, pointer.x, pointer.y)) {
    actions.push_back(std::make_unique<ChooseToolAction>(&engine.player(), *this, *tool));
  }
  for (std::unique_ptr<Action>& pressed : engine.ui->mousedown(pointer.x, pointer.y)) {
    actions.push_back(std::move(pressed));
  }
  return actions;
}

std::optional<ActionList> ColonyEventHandler::ev_mousebuttonup(const SDL_MouseButtonEvent& event) {
  track_button_event(event);
  if (is_mouse_down && event.button != drag_button_) {
    return ActionList{};
  }
  // Kept aside because the flag is cleared at once. A release without a drag, such as after
  // choose_tool dropped it, orders nothing.
  const bool was_dragging = is_mouse_down;
  is_mouse_down = false;
  mouse_up_location = engine.mouse_location;
  map_mouse_up_location = engine.map_mouse_location;
  ActionList actions;
  if (was_dragging && cancelling_) {
    // track_button_event has already stretched the selection to the release cell, or left it as
    // last marked if the pointer is off the map view.
    if (!highlight_tiles.empty()) {
      actions = one(std::make_unique<CancelOrdersAction>(&engine.player(), selected_map_cells()));
    }
  } else if (was_dragging) {
    actions = act_on_selection();
  }
  // Cleared only now that the selection has been used: with no drag on, follow_pointer wipes
  // highlight_tiles and goes back to marking the pointer's cell.
  cancelling_ = false;
  follow_pointer();
  return actions;
}

// Replays the button's position as a motion, so the pointer, the map cell and the marks all agree
// with the event before it is acted on. Only the type and position are filled in; the other fields
// stay zero.
void ColonyEventHandler::track_button_event(const SDL_MouseButtonEvent& event) {
  SDL_MouseMotionEvent motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.x = event.x;
  motion.y = event.y;
  ev_mousemotion(motion);
}

// Rebuilds the marks from the current state instead of adjusting them, so it can be called after
// any change of tool, drag or world.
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
  if (!marks_cells()) {
    return;
  }
  // Colours are matched to tiles by index, so green_cells must give one entry for each highlighted
  // tile, in the same order.
  const std::vector<bool> green = green_cells();
  for (std::size_t i = 0; i < highlight_tiles.size(); ++i) {
    engine.ui->highlight.add_tile(highlight_tiles[i], green[i] ? GREEN : RED);
  }
}

void ColonyEventHandler::clear_marks() {
  engine.ui->highlight.clear();
  highlight_tiles.clear();
}

bool ColonyEventHandler::marks_cells() const {
  return cancelling_ || mouse_action != MouseDesiredAction::NONE;
}

// Cancelling is settled first because it overrides the tool: a right drag with a wall tool out is
// coloured by waiting orders, not by where walls can go. Each branch has to keep the length and
// order of the selection, as follow_pointer indexes the result by tile.
std::vector<bool> ColonyEventHandler::green_cells() const {
  const GameMap& map = *engine.game_map;
  const std::vector<Point> cells = selected_map_cells();
  std::vector<bool> green;
  green.reserve(cells.size());
  if (cancelling_) {
    for (const Point cell : cells) {
      green.push_back(has_pending_marker(map, cell));
    }
    return green;
  }
  const ColonyTool* row = find_tool(mouse_action);
  if (row == nullptr) {
    green.assign(cells.size(), false);
    return green;
  }
  // A drag is one order over its cells; the pointer's cell alone, before
  // any drag, is asked only whether it could be part of one.
  if (is_mouse_down) {
    green = cells_taking(map, row->order, cells);
  } else {
    for (const Point cell : cells) {
      green.push_back(can_take(map, row->order, cell));
    }
  }
  // A room the player placed is something the Remove tool can take away.
  if (row->order == OrderKind::REMOVE) {
    // This can only turn a red cell green; cells that already take the order stay as they are.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      green[i] = green[i] || in_placed_room(map, cells[i]);
    }
  }
  return green;
}

// A cancelling drag is a box whatever tool is out, so cancelling_ rules the line shape out here
// and forces the box in is_box_drag.
bool ColonyEventHandler::is_horizontal_or_vertical_drag() const {
  const ColonyTool* row = find_tool(mouse_action);
  return !cancelling_ && row != nullptr && row->shape == DragShape::LINE;
}

bool ColonyEventHandler::is_box_drag() const {
  const ColonyTool* row = find_tool(mouse_action);
  return cancelling_ || (row != nullptr && row->shape == DragShape::BOX);
}

// Drops any drag left from before, so a later release does not act on an old selection. The tool
// stays out, and its hover mark comes back at once.
void ColonyEventHandler::resume() {
  is_mouse_down = false;
  cancelling_ = false;
  drag_mode = DragMode::NONE;
  follow_pointer();
}

void ColonyEventHandler::choose_tool(MouseDesiredAction tool) {
  // Choosing the tool already in hand puts it away: BUILD_WALL over BUILD_WALL gives NONE. Asking
  // for NONE gives NONE either way.
  mouse_action = tool == mouse_action ? MouseDesiredAction::NONE : tool;
  is_mouse_down = false;
  cancelling_ = false;
  drag_mode = DragMode::NONE;
  follow_pointer();
}

// Returns orders only for tools without a menu. Prop tools have already acted on the press, so
// their release does nothing, and a room tool opens its menu or logs the refusal.
ActionList ColonyEventHandler::act_on_selection() {
  const ColonyTool* row = find_tool(mouse_action);
  if (row == nullptr || row->menu == ToolMenu::PROP || highlight_tiles.empty()) {
    return {};
  }
  const std::vector<Point> cells = selected_map_cells();
  if (row->menu == ToolMenu::ROOM) {
    // This order serves only to test the cells, so its type is NONE; it is then dropped, and
    // RoomPlacer gets the cells alone.
    const Order room = Order::room_of(RoomType::NONE, cells);
    if (const std::optional<std::string> reason = refusal(*engine.game_map, room)) {
      engine.log_message(*reason);
    } else {
      engine.set_event_handler(std::make_unique<RoomPlacer>(engine, cells));
    }
    return {};
  }
  ActionList orders;
  const GameMap& map = *engine.game_map;
  // Each cell gets an order of its own, so one bad cell does not spoil the rest: five cells of
  // which two cannot take the order give three actions.
  for (const Point cell : cells) {
    if (can_take(map, row->order, cell)) {
      orders.push_back(std::make_unique<PlaceOrderAction>(
          &engine.player(), Order{.kind = row->order, .cells = {cell}}));
    }
  }
  if (row->order == OrderKind::REMOVE) {
    // Added after the single orders and given the whole selection, including cells that took no
    // order, since a room is judged by the cells the box covers.
    orders.push_back(std::make_unique<RemovePlacedRoomsAction>(&engine.player(), cells));
  }
  return orders;
}

ActionList ColonyEventHandler::act_on_press() {
  const ColonyTool* row = find_tool(mouse_action);
  if (row == nullptr || row->menu != ToolMenu::PROP) {
    return {};
  }
  // Relies on ev_mousebuttondown having stored the press position first; the optional is read
  // without a test.
  const Point cell = *map_mouse_down_location;
  if (can_take(*engine.game_map, row->order, cell)) {
    engine.set_event_handler(std::make_unique<PropPlacer>(engine, cell));
  } else {
    engine.log_message("Cannot place a prop at " + cell_name(cell));
  }
  return {};
}

// highlight_tiles holds console cells, while orders and colony queries need map cells. Order and
// length are kept, so entry i here belongs to tile i.
std::vector<Point> ColonyEventHandler::selected_map_cells() const {
  std::vector<Point> cells;
  cells.reserve(highlight_tiles.size());
  for (const Point cell : highlight_tiles) {
    cells.push_back(screen_space_to_map_space(cell.x, cell.y));
  }
  return cells;
}

bool ColonyEventHandler::is_on_view(Point cell) const {
  // The far edges are exclusive: offset 2 and width 10 cover columns 2 to 11.
  return engine.map_x_offset <= cell.x && cell.x < engine.map_x_offset + engine.map_render_width &&
         engine.map_y_offset <= cell.y && cell.y < engine.map_y_offset + engine.map_render_height;
}

void ColonyEventHandler::on_render(TCOD_Console& console) {
  if (engine.is_mouse_in_map()) {
    engine.map_mouse_location =
        screen_space_to_map_space(engine.mouse_location.x, engine.mouse_location.y);
  }
  EventHandler::on_render(console);
  if (rooms_shown) {
    render_rooms(console, engine);
  }
  render_selection(console, engine);
  // The highlight is the engine's and outlives the modes: a fresh mode, its
  // tools away, may find the last mode's marks there until the pointer moves.
  if (!marks_cells()) {
    return;
  }
  // The world changes under a still pointer (a wall goes up, an order puts
  // its marker down, a brother steps on): the marks are coloured anew for
  // every picture.
  follow_pointer();
  // Only what lies on the view, and so on the console, is drawn.
  Highlight on_view;
  // The view may reach past the console's edge, so both limits are tested. The filtered copy is
  // drawn and the engine's own highlight is left whole.
  for (const auto& [cell, colour] : engine.ui->highlight.tiles) {
    if (is_on_view(cell) && cell.x < console.w && cell.y < console.h) {
      on_view.add_tile(cell, colour);
    }
  }
  // Drawn last, so the marks lie over the room tints and the selected brother's marker.
  on_view.render(console);
}

}  // namespace veskarod
