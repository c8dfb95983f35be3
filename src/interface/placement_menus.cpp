/*
 * Runs the list menus that choose a prop or a room type and turn the choice into an order. A key
 * reaches ev_keydown through handle_event's dispatch: it either moves the selection or marks the
 * menu as closing and, for Enter, returns the actions of confirm. handle_event performs those
 * actions first and only then hands over to the play mode, so the menu is still the one acting
 * while the order is placed.
 */
#include "interface/placement_menus.h"

#include <libtcod/console.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "colony/orders.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace veskarod {

namespace {
constexpr int MENU_WIDTH = 16;
constexpr int MENU_HEIGHT = 15;
constexpr int FIRST_ENTRY_ROW = 2;
constexpr int ENTRY_COLUMN = 2;

// Keeps the order of placeable_props, because PropPlacer passes the chosen row on as the prop's
// index.
std::vector<std::string> prop_names() {
  std::vector<std::string> names;
  for (const Prop* prop : entity_factories::placeable_props) {
    names.push_back(prop->name);
  }
  return names;
}

// Keeps the order of get_room_types, because RoomPlacer looks the chosen row up in that list
// again.
std::vector<std::string> room_names() {
  std::vector<std::string> names;
  for (const RoomType type : get_room_types()) {
    names.push_back(Room::get_room_name(type));
  }
  return names;
}
}  // namespace

PlacementMenu::PlacementMenu(Engine& owner, std::string title, std::vector<std::string> entries)
    : EventHandler(owner), title_(std::move(title)), entries_(std::move(entries)) {}

void PlacementMenu::handle_event(const SDL_Event& event) {
  std::optional<ActionList> actions = dispatch(event);
  // No value means the event asked for nothing. An empty list still goes on to the closing check,
  // which is how a key such as Escape closes the menu without an order.
  if (!actions) {
    return;
  }
  perform_all(*actions);
  // A quit request among the actions takes precedence: no play mode is started after it.
  if (shutting_down && !engine.quit_requested()) {
    engine.back_to_play();
  }
}

void PlacementMenu::on_render(TCOD_Console& console) {
  // The engine's picture goes first, since the window is laid over it.
  EventHandler::on_render(console);
  const tcod::ConsolePtr window = window_drawing::framed_window(MENU_WIDTH, MENU_HEIGHT);
  window_drawing::print_centred(*window, 0, title_, WHITE);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    window_drawing::print_left(*window, ENTRY_COLUMN, FIRST_ENTRY_ROW + static_cast<int>(i),
                               entries_[i], static_cast<int>(i) == selection ? RED : WHITE);
  }
  // Over the middle of the engine's picture, whatever a program draws beside it.
  window_drawing::blit_whole(*window, console,
                             std::min(console.w, engine.picture_columns()) / 2 - MENU_WIDTH / 2,
                             std::min(console.h, engine.picture_rows()) / 2 - MENU_HEIGHT / 2);
}

std::optional<ActionList> PlacementMenu::ev_keydown(const SDL_KeyboardEvent& event) {
  if (const std::optional<int> step = cursor_step(event.keysym.sym)) {
    const int last = static_cast<int>(entries_.size()) - 1;
    // The cursor stops at the ends instead of wrapping: in a list of 7, Page Down from entry 3
    // goes to 6. The list needs at least one entry for the bounds to be valid.
    selection = std::clamp(selection + *step, 0, last);
    return ActionList{};
  }
  shutting_down = true;
  // Only the main Enter key confirms; the keypad's Enter closes like any other.
  if (event.keysym.sym == SDLK_RETURN) {
    return confirm();
  }
  return ActionList{};
}

PropPlacer::PropPlacer(Engine& owner, Point at)
    : PlacementMenu(owner, "┤Place Prop├", prop_names()), position(at) {}

ActionList PropPlacer::confirm() {
  ActionList actions;
  actions.push_back(std::make_unique<PlaceOrderAction>(
      &engine.player(), Order::prop_at(position, static_cast<std::size_t>(selection))));
  return actions;
}

RoomPlacer::RoomPlacer(Engine& owner, std::vector<Point> tiles)
    : PlacementMenu(owner, "┤Place Room├", room_names()), room_tiles(std::move(tiles)) {}

ActionList RoomPlacer::confirm() {
  // at() throws if the selection does not match a room type.
  const RoomType type = get_room_types().at(static_cast<std::size_t>(selection));
  ActionList actions;
  actions.push_back(
      std::make_unique<PlaceOrderAction>(&engine.player(), Order::room_of(type, room_tiles)));
  return actions;
}

}  // namespace veskarod
