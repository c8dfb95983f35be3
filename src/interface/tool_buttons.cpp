/*
 * Builds a button for each entry of COLONY_TOOLS and tells which tool lies under a console cell.
 * The buttons join the general widget list without an action, so UI::mousedown passes over them
 * and tool_button_at is what turns a cell into a tool.
 */
#include "interface/tool_buttons.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "interface/colony_tools.h"

namespace veskarod {

namespace {
std::string caption_of(MouseDesiredAction tool) {
  const ColonyTool* row = find_tool(tool);
  if (row == nullptr) {
    throw std::invalid_argument("a tool button needs a tool");
  }
  return std::string(row->caption);
}
}  // namespace

ToolButton::ToolButton(int at_x, int at_y, MouseDesiredAction button_tool, int button_width)
    : Button(at_x, at_y, button_width, HEIGHT, caption_of(button_tool), nullptr),
      tool(button_tool) {}

std::string tool_name(MouseDesiredAction tool) {
  const ColonyTool* row = find_tool(tool);
  return row != nullptr ? std::string(row->name) : "none";
}

void add_tool_buttons(UI& ui, Point corner) {
  // The panel's height is fixed: 3 rows of 2 hold at most 6 tools.
  static_assert(COLONY_TOOLS.size() <= 2 * TOOL_BUTTON_ROWS, "every tool has a button");
  for (std::size_t i = 0; i < COLONY_TOOLS.size(); ++i) {
    const int column = static_cast<int>(i % 2);
    const int row = static_cast<int>(i / 2);
    // With 5 tools, i = 4 falls in column 0 and 4 + 1 == 5, so that button is 22 cells wide, not
    // 11.
    const bool alone = column == 0 && i + 1 == COLONY_TOOLS.size();
    ui.elements.push_back(std::make_unique<ToolButton>(
        corner.x + column * ToolButton::WIDTH, corner.y + row * ToolButton::HEIGHT,
        COLONY_TOOLS[i].tool, alone ? 2 * ToolButton::WIDTH : ToolButton::WIDTH));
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
