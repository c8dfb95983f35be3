/*
 * Draws the energy gauge and the widgets, and turns mouse positions into hover marks and actions.
 * The gauge's cells are loaded once, when the container is built, and copied to a fresh small
 * window at each drawing. mousemove sets the mouseover flags that Button::render reads later,
 * while mousedown tests the position itself and so does not depend on an earlier move.
 */
#include "interface/ui.h"

#include <libtcod/console.h>

#include <algorithm>

#include "images/console_cells.h"
#include "images/file_io.h"
#include "images/layer_check.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"

namespace veskarod {

namespace {
constexpr const char* ENERGY_BAR_IMAGE = "/data/energy_bar.xp";
constexpr Point ENERGY_BAR_PLACE{3, 35};
constexpr Colour SPENT{48, 16, 16};

// The gauge without its image: a single-line frame, white on black.
std::vector<graphic_dt> empty_gauge() {
  // The frame's tiles run row by row, the same order that energy_bar_tile indexes, so they can be
  // copied straight through.
  const tcod::ConsolePtr frame =
      window_drawing::framed_window(UI::energy_bar_width, UI::energy_bar_height);
  std::vector<graphic_dt> cells;
  for (int i = 0; i < frame->elements; ++i) {
    const TCOD_ConsoleTile& tile = frame->tiles[i];
    cells.push_back(
        graphic_dt{tile.ch, {tile.fg.r, tile.fg.g, tile.fg.b}, {tile.bg.r, tile.bg.g, tile.bg.b}});
  }
  return cells;
}

std::vector<graphic_dt> load_gauge(const std::string& path) {
  const XpImage image = load_xp_file(path);
  require_layers(image, path, 1, UI::energy_bar_width, UI::energy_bar_height,
                 [](std::size_t, const XpLayer*) -> std::string {
                   return "the gauge needs a first layer of at least 3 x 14 cells";
                 });
  return layer_cells(image.layer_data.front(), UI::energy_bar_width, UI::energy_bar_height);
}
}  // namespace

Button::Button(int at_x, int at_y, int button_width, int button_height, std::string caption,
               ActionFactory action)
    : x(at_x),
      y(at_y),
      width(button_width),
      height(button_height),
      text(std::move(caption)),
      click_action(std::move(action)) {}

void Button::render(TCOD_Console& console) const {
  const tcod::ConsolePtr window = window_drawing::framed_window(width, height);
  window_drawing::print_centred(*window, height / 2, text, mouseover ? highlight_fg : normal_fg,
                                mouseover ? highlight_bg : normal_bg);
  window_drawing::blit_whole(*window, console, x, y);
}

bool Button::is_mouseover(int px, int py) const {
  // The right and bottom edges are exclusive: x = 5 with width 3 covers columns 5, 6 and 7, so
  // adjoining buttons share no cell.
  return x <= px && px < x + width && y <= py && py < y + height;
}

UI::UI(Engine& owner) : engine(&owner) {
  const std::string path = engine->app_path() + ENERGY_BAR_IMAGE;
  energy_bar_tiles = is_regular_file(path) ? load_gauge(path) : empty_gauge();
}

void UI::render(TCOD_Console& console) const {
  render_energy_bar(console, ENERGY_BAR_PLACE);
  render_widgets(console);
}

int UI::gauge_cells(int energy) {
  if (energy <= 0) {
    return 0;
  }
  if (energy >= 100) {
    return GAUGE_CELLS;
  }
  // Adding 50 rounds to the nearest cell: energy 50 gives 650 / 100 = 6.
  const int share = (energy * GAUGE_CELLS + 50) / 100;
  // Keeps the two extremes for 0 and 100: energy 1 rounds to 0 but lights 1 cell, and 99 rounds to
  // 12 but lights 11.
  return std::clamp(share, 1, GAUGE_CELLS - 1);
}

void UI::render_energy_bar(TCOD_Console& console, Point corner, int green) const {
  const tcod::ConsolePtr window = tcod::new_console(energy_bar_width, energy_bar_height);
  draw_cells(*window, 0, 0, energy_bar_tiles.data(), energy_bar_width, energy_bar_height,
             energy_bar_width);
  // Lit from the bottom, the spent cells above dark.
  for (int y = 1; y <= GAUGE_CELLS; ++y) {
    // With green = 3 the test is y > 9, which lights rows 10, 11 and 12, the lowest inside the
    // frame.
    const bool lit = y > GAUGE_CELLS - green;
    // Column 1 is the middle of three. The whole tile is replaced, so an image shows only around
    // the lit column.
    window->tiles[y * energy_bar_width + 1] =
        TCOD_ConsoleTile{' ', to_tcod(BLACK), to_tcod(lit ? GREEN : SPENT)};
  }
  window_drawing::blit_whole(*window, console, corner.x, corner.y);
}

void UI::render_widgets(TCOD_Console& console) const {
  for (const auto& element : elements) {
    element->render(console);
  }
}

std::vector<std::unique_ptr<Action>> UI::mousedown(int x, int y) {
  std::vector<std::unique_ptr<Action>> actions;
  for (auto& element : elements) {
    if (!element->is_mouseover(x, y)) {
      continue;
    }
    // There is no stop at the first hit: overlapping buttons each add their action. Calling an
    // empty factory would throw, hence the test.
    if (const auto* button = dynamic_cast<const Button*>(element.get());
        button != nullptr && button->click_action) {
      actions.push_back(button->click_action());
    }
  }
  return actions;
}

void UI::mousemove(int x, int y) {
  for (auto& element : elements) {
    element->mouseover = element->is_mouseover(x, y);
  }
}

}  // namespace veskarod
