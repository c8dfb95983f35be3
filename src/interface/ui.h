#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interface/highlight.h"
#include "world/action.h"
#include "world/colours.h"
#include "world/tile_types.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Engine;

// The base of all widgets.
class UIElement {
 public:
  virtual ~UIElement() = default;
  virtual void render(TCOD_Console& console) const = 0;
  virtual bool is_mouseover(int x, int y) const = 0;

  bool mouseover = false;
};

// A framed caption that performs its action, if it has one, when pressed.
class Button : public UIElement {
 public:
  Button(int x, int y, int width, int height, std::string text,
         std::unique_ptr<Action> click_action);

  void render(TCOD_Console& console) const override;
  bool is_mouseover(int px, int py) const override;

  int x;
  int y;
  int width;
  int height;
  std::string text;
  std::unique_ptr<Action> click_action;
  const Colour normal_fg = WHITE;
  const Colour normal_bg = BLACK;
  const Colour highlight_fg = BLACK;
  const Colour highlight_bg = WHITE;
};

// The widget container: widgets, the one mouse highlight and the energy gauge.
class UI {
 public:
  static constexpr int energy_bar_width = 3;
  static constexpr int energy_bar_height = 14;

  // Loads the gauge from the optional image app path + "/data/energy_bar.xp";
  // an image whose first layer is smaller than the gauge is an error naming
  // the file. Without the image the gauge is an empty single-line frame.
  explicit UI(Engine& engine);

  // The gauge over the lower left of the view, then the widgets.
  void render(TCOD_Console& console) const;
  // The gauge alone, always full, its top-left corner at `corner`.
  void render_energy_bar(TCOD_Console& console, Point corner) const;
  // Every widget, in list order.
  void render_widgets(TCOD_Console& console) const;
  // Every button under the pointer acts, in list order.
  void mousedown(int x, int y);
  void mousemove(int x, int y);

  const graphic_dt& energy_bar_tile(int x, int y) const {
    return energy_bar_tiles[static_cast<std::size_t>(y * energy_bar_width + x)];
  }

  Engine& engine;
  std::vector<std::unique_ptr<UIElement>> elements;
  Highlight highlight;
  std::vector<graphic_dt> energy_bar_tiles;  // x fastest
};

}  // namespace veskarod
