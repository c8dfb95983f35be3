#pragma once

#include <optional>
#include <string>

#include "interface/input_handlers.h"
#include "interface/ui.h"
#include "world/utility.h"

namespace veskarod {

// A button that stands for a mouse tool. It carries no action of its own: the
// play mode that takes the press chooses the tool, as a button cannot reach
// the mode (a menu replaces it, and a fresh one returns).
class ToolButton : public Button {
 public:
  static constexpr int WIDTH = 11;
  static constexpr int HEIGHT = 3;

  ToolButton(int x, int y, MouseDesiredAction tool, int width = WIDTH);

  MouseDesiredAction tool;
};

// The rows of tool buttons.
inline constexpr int TOOL_BUTTON_ROWS = 3;

// The tool's name as the panel shows it: "none" for NONE.
std::string tool_name(MouseDesiredAction tool);

// Adds a button for each tool to the widgets, two to a row with the first's
// top-left corner at `corner`; the whole takes 2 * WIDTH by TOOL_BUTTON_ROWS *
// HEIGHT cells. A tool alone on the last row has the row's width, room for a
// longer caption.
void add_tool_buttons(UI& ui, Point corner);

// The tool of the first tool button on console cell (x, y), if any.
std::optional<MouseDesiredAction> tool_button_at(const UI& ui, int x, int y);

}  // namespace veskarod
