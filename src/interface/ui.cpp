#include "interface/ui.h"

#include <libtcod/console.h>

#include <stdexcept>

#include "images/file_io.h"
#include "images/xp_loader.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"

namespace veskarod {

namespace {
constexpr const char* ENERGY_BAR_IMAGE = "/data/energy_bar.xp";
constexpr Point ENERGY_BAR_PLACE{3, 35};

// The gauge without its image: a single-line frame, white on black.
std::vector<graphic_dt> empty_gauge() {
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
  if (image.layer_data.empty() || image.layer_data[0].width < UI::energy_bar_width ||
      image.layer_data[0].height < UI::energy_bar_height) {
    throw std::runtime_error(path + ": the gauge needs a first layer of at least 3 x 14 cells");
  }
  std::vector<graphic_dt> cells;
  for (int y = 0; y < UI::energy_bar_height; ++y) {
    for (int x = 0; x < UI::energy_bar_width; ++x) {
      cells.push_back(
          image.layer_data[0].cell(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
    }
  }
  return cells;
}

TCOD_ColorRGBA opaque(const Rgb8& c) { return TCOD_ColorRGBA{c.r, c.g, c.b, 255}; }
}  // namespace

Button::Button(int at_x, int at_y, int button_width, int button_height, std::string caption,
               std::unique_ptr<Action> action)
    : x(at_x),
      y(at_y),
      width(button_width),
      height(button_height),
      text(std::move(caption)),
      click_action(std::move(action)) {}

void Button::render(TCOD_Console& console) const {
  const tcod::ConsolePtr window = window_drawing::framed_window(width, height);
  window_drawing::print_centred(*window, 2, text, mouseover ? highlight_fg : normal_fg,
                                mouseover ? highlight_bg : normal_bg);
  window_drawing::blit_whole(*window, console, x, y);
}

bool Button::is_mouseover(int px, int py) const {
  return x <= px && px < x + width && y <= py && py < y + height;
}

UI::UI(Engine& owner) : engine(owner) {
  const std::string path = engine.app_path() + ENERGY_BAR_IMAGE;
  energy_bar_tiles = is_regular_file(path) ? load_gauge(path) : empty_gauge();
}

void UI::render(TCOD_Console& console) const {
  const tcod::ConsolePtr window = tcod::new_console(energy_bar_width, energy_bar_height);
  for (int y = 0; y < energy_bar_height; ++y) {
    for (int x = 0; x < energy_bar_width; ++x) {
      const graphic_dt& cell = energy_bar_tile(x, y);
      window->tiles[y * energy_bar_width + x] =
          TCOD_ConsoleTile{cell.ch, opaque(cell.fg), opaque(cell.bg)};
    }
  }
  // The gauge always shows full.
  for (int y = 1; y <= energy_bar_height - 2; ++y) {
    window->tiles[y * energy_bar_width + 1] =
        TCOD_ConsoleTile{' ', TCOD_ColorRGBA{0, 0, 0, 255}, TCOD_ColorRGBA{0, 255, 0, 255}};
  }
  window_drawing::blit_whole(*window, console, ENERGY_BAR_PLACE.x, ENERGY_BAR_PLACE.y);
  for (const auto& element : elements) {
    element->render(console);
  }
}

void UI::mousedown(int x, int y) {
  for (const auto& element : elements) {
    if (!element->is_mouseover(x, y)) {
      continue;
    }
    // A button built without an action is a picture of one: a press does nothing.
    if (const auto* button = dynamic_cast<const Button*>(element.get());
        button != nullptr && button->click_action != nullptr) {
      button->click_action->perform();
    }
  }
}

void UI::mousemove(int x, int y) {
  for (const auto& element : elements) {
    element->mouseover = element->is_mouseover(x, y);
  }
}

}  // namespace veskarod
