/*
 * Looks up colony tools and lists their keys by walking COLONY_TOOLS; the pointers returned lead
 * into that constant table, so nobody frees them.
 */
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

std::vector<std::string> key_help_lines(std::span<const KeyHelp> mode_keys) {
  std::vector<std::string> lines;
  for (const ColonyTool& row : COLONY_TOOLS) {
    lines.push_back(std::string(SDL_GetKeyName(row.key)) + " " + std::string(row.name));
  }
  // These follow the tools, so a panel short of rows loses them first.
  for (const KeyHelp& help : mode_keys) {
    lines.push_back(std::string(help.key) + " " + std::string(help.what));
  }
  return lines;
}

}  // namespace veskarod
