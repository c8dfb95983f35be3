#include "interface/colony_tools.h"

namespace veskarod {

const ColonyTool* find_tool(MouseDesiredAction tool) {
  for (const ColonyTool& row : COLONY_TOOLS) {
    if (row.tool == tool) {
      return &row;
    }
  }
  return nullptr;
}

const ColonyTool* tool_for_key(SDL_Keycode key) {
  for (const ColonyTool& row : COLONY_TOOLS) {
    if (row.key == key) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace veskarod
