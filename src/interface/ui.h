#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interface/highlight.h"
#include "platform/propagate_const.h"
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

// Makes the action a button hands on when it is pressed.
using ActionFactory = std::function<std::unique_ptr<Action>()>;

// A framed caption that hands on an action, if it has one, when pressed: a
// new one at every press, so a press acts as the first did whatever the
// action does to itself when performed (a job-creation action hands its job
// over, for one).
class Button : public UIElement {
 public:
  Button(int x, int y, int width, int height, std::string text, ActionFactory click_action);

  void render(TCOD_Console& console) const override;
  bool is_mouseover(int px, int py) const override;

  int x;
  int y;
  int width;
  int height;
  std::string text;
  // Empty for a picture of a button, which a press leaves alone.
  ActionFactory click_action;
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
  // The cells that show its value, inside its frame.
  static constexpr int GAUGE_CELLS = energy_bar_height - 2;

  // Loads the gauge from the optional image app path + "/data/energy_bar.xp";
  // an image whose first layer is smaller than the gauge is an error naming
  // the file. Without the image the gauge is an empty single-line frame.
  explicit UI(Engine& engine);

  // The gauge over the lower left of the view, then the widgets.
  void render(TCOD_Console& console) const;
  // The gauge alone, its top-left corner at `corner`, with `green` of its
  // cells lit from the bottom up: all of them unless told otherwise.
  void render_energy_bar(TCOD_Console& console, Point corner, int green = GAUGE_CELLS) const;
  // The gauge's cells that an energy of 0 to 100 lights: none only at 0,
  // all only at 100, in proportion between.
  static int gauge_cells(int energy);
  // Every widget, in list order.
  void render_widgets(TCOD_Console& console) const;
  // The actions of a press at console cell (x, y): one made anew for every
  // button under the pointer that has one, in list order. The input mode
  // performs them, as it does its own; a read-only container makes none.
  std::vector<std::unique_ptr<Action>> mousedown(int x, int y);
  void mousemove(int x, int y);

  const graphic_dt& energy_bar_tile(int x, int y) const {
    return energy_bar_tiles[static_cast<std::size_t>(y * energy_bar_width + x)];
  }

  // Const with the container, as are the widgets: a read-only container
  // reaches a read-only engine and hands out no writable widget.
  propagate_const<Engine*> engine;
  std::vector<propagate_const<std::unique_ptr<UIElement>>> elements;
  Highlight highlight;
  std::vector<graphic_dt> energy_bar_tiles;  // x fastest
};

}  // namespace veskarod
