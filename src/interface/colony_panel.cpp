#include "interface/colony_panel.h"

#include <libtcod/console.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "colony/calendar.h"
#include "interface/input_handlers.h"
#include "interface/render_functions.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"
#include "world/colours.h"

namespace veskarod {

namespace {

// Rows and columns within the panel.
constexpr int TEXT_COLUMN = 1;
// Under the tool buttons.
constexpr int CANCEL_HINT_ROW = 10;
constexpr int TOOL_ROW = 12;
constexpr int CALENDAR_ROW = 14;
constexpr int PACE_ROW = 15;
constexpr int WORKING_ROW = 17;
constexpr int IDLE_ROW = 18;
constexpr int JOBS_ROW = 19;
// The "Paused" box takes the middle rows, 25 to 27.
constexpr int POSITION_ROW = 30;
constexpr int ROOM_ROW = 31;
constexpr int NAMES_ROW = 32;
constexpr int FPS_ROW = 34;
constexpr Point GAUGE_CORNER{1, 37};
constexpr int GAUGE_LABEL_COLUMN = 5;

constexpr std::array<const char*, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "21 Mar 1190 06:00".
std::string date_time_text(DateTime at) {
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%u %s %d %02d:%02d", static_cast<unsigned>(date.day()),
                MONTHS.at(static_cast<unsigned>(date.month()) - 1), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text;
}

void print(TCOD_Console& panel, int row, const std::string& text) {
  window_drawing::print_left(panel, TEXT_COLUMN, row, text, WHITE);
}

}  // namespace

ColonyPanel::ColonyPanel(Engine& engine) : engine_(engine) {}

void ColonyPanel::render(TCOD_Console& console, const PanelReadings& readings) {
  const tcod::ConsolePtr panel = tcod::new_console(WIDTH, console.h);
  print(*panel, CANCEL_HINT_ROW, "Right button: cancel");
  print(*panel, TOOL_ROW, "Tool: " + tool_name(engine_.event_handler().mouse_action));
  print(*panel, CALENDAR_ROW, date_time_text(engine_.calendar->get_current_date_time()));
  // The pace asked, and what was reached where it falls behind, paused or not.
  print(*panel, PACE_ROW, "Pace: " + readings.pace);
  if (readings.paused) {
    render_message_box(*panel, "Paused");
  }
  print(*panel, WORKING_ROW, "Working: " + std::to_string(readings.brothers_working));
  print(*panel, IDLE_ROW, "Idle: " + std::to_string(readings.brothers_idle));
  print(*panel, JOBS_ROW, "Jobs waiting: " + std::to_string(readings.jobs_waiting));
  render_map_mouse_location(*panel, TEXT_COLUMN, POSITION_ROW, engine_);
  render_rooms_at_mouse_location(*panel, TEXT_COLUMN, ROOM_ROW, engine_);
  render_names_at_mouse_location(*panel, TEXT_COLUMN, NAMES_ROW, engine_);
  render_fps_counter(*panel, TEXT_COLUMN, FPS_ROW, readings.fps);
  engine_.ui->render_energy_bar(*panel, GAUGE_CORNER);
  window_drawing::print_left(*panel, GAUGE_LABEL_COLUMN, GAUGE_CORNER.y, "Energy", WHITE);
  window_drawing::blit_whole(*panel, console, LEFT, 0);
  engine_.ui->render_widgets(console);
}

}  // namespace veskarod
