#include "interface/tool_buttons.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace veskarod {

namespace {
struct ToolLook {
  MouseDesiredAction tool;
  const char* name;
  const char* caption;
};

// In the order the buttons are laid out, row by row.
constexpr std::array<ToolLook, 4> TOOLS{{
    {MouseDesiredAction::BUILD_WALL, "Build wall", "Wall (W)"},
    {MouseDesiredAction::BUILD_FLOOR, "Build floor", "Floor (F)"},
    {MouseDesiredAction::PLACE_ROOM, "Place room", "Room (R)"},
    {MouseDesiredAction::PLACE_PROP, "Place prop", "Prop (P)"},
}};

const ToolLook* look_of(MouseDesiredAction tool) {
  for (const ToolLook& look : TOOLS) {
    if (look.tool == tool) {
      return &look;
    }
  }
  return nullptr;
}

const char* caption_of(MouseDesiredAction tool) {
  const ToolLook* look = look_of(tool);
  if (look == nullptr) {
    throw std::invalid_argument("a tool button needs a tool");
  }
  return look->caption;
}
}  // namespace

ToolButton::ToolButton(int at_x, int at_y, MouseDesiredAction button_tool)
    : Button(at_x, at_y, WIDTH, HEIGHT, caption_of(button_tool), nullptr), tool(button_tool) {}

std::string tool_name(MouseDesiredAction tool) {
  const ToolLook* look = look_of(tool);
  return look != nullptr ? look->name : "none";
}

void add_tool_buttons(UI& ui, Point corner) {
  for (std::size_t i = 0; i < TOOLS.size(); ++i) {
    const int column = static_cast<int>(i % 2);
    const int row = static_cast<int>(i / 2);
    ui.elements.push_back(std::make_unique<ToolButton>(
        corner.x + column * ToolButton::WIDTH, corner.y + row * ToolButton::HEIGHT, TOOLS[i].tool));
  }
}

std::optional<MouseDesiredAction> tool_button_at(const UI& ui, int x, int y) {
  for (const auto& element : ui.elements) {
    const auto* button = dynamic_cast<const ToolButton*>(element.get());
    if (button != nullptr && button->is_mouseover(x, y)) {
      return button->tool;
    }
  }
  return std::nullopt;
}

}  // namespace veskarod
