#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colony/orders.h"
#include "interface/input_handlers.h"

namespace veskarod {

// How a tool's selection follows a drag: a press's cell only, a horizontal
// or vertical line, or a box.
enum class DragShape { POINT, LINE, BOX };

// The menu a tool opens before it orders: none, the prop menu on a press, or
// the room menu on the release of its box.
enum class ToolMenu { NONE, PROP, ROOM };

// One tool of the colony: everything the keys, the buttons, the panel and
// the mode know of it. What it orders is the colony's to say: the mode asks
// the colony whether an order of `order` can go on a cell, and places it.
struct ColonyTool {
  MouseDesiredAction tool;
  SDL_Keycode key;
  // As the panel names the tool in hand.
  std::string_view name;
  // As its button shows it.
  std::string_view caption;
  DragShape shape;
  OrderKind order;
  ToolMenu menu;
};

// The colony's tools, in the order their buttons are laid out, row by row.
// A new tool is a row here and the kind of order it places.
inline constexpr std::array<ColonyTool, 5> COLONY_TOOLS{{
    {MouseDesiredAction::BUILD_WALL, SDLK_w, "Build wall", "Wall (W)", DragShape::LINE,
     OrderKind::WALL, ToolMenu::NONE},
    {MouseDesiredAction::BUILD_FLOOR, SDLK_f, "Build floor", "Floor (F)", DragShape::BOX,
     OrderKind::FLOOR, ToolMenu::NONE},
    {MouseDesiredAction::PLACE_ROOM, SDLK_r, "Place room", "Room (R)", DragShape::BOX,
     OrderKind::ROOM, ToolMenu::ROOM},
    {MouseDesiredAction::PLACE_PROP, SDLK_p, "Place prop", "Prop (P)", DragShape::POINT,
     OrderKind::PROP, ToolMenu::PROP},
    {MouseDesiredAction::REMOVE, SDLK_x, "Remove", "Remove (X)", DragShape::BOX, OrderKind::REMOVE,
     ToolMenu::NONE},
}};

// The row of `tool`; none for NONE.
const ColonyTool* find_tool(MouseDesiredAction tool);
// The row whose key is `key`; none for any other key.
const ColonyTool* tool_for_key(SDL_Keycode key);

// A key as the panel lists it: its name and what it does.
struct KeyHelp {
  std::string_view key;
  std::string_view what;
};

// The panel's lines of keys: each tool's key and name, in the table's
// order, then `mode_keys`, "W Build wall".
std::vector<std::string> key_help_lines(std::span<const KeyHelp> mode_keys);

}  // namespace veskarod
