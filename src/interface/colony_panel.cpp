/*
 * Draws the colony's side panel and works out the text and numbers it shows. Each frame, render
 * fills a console of its own, one fixed row per reading, from the caller's PanelReadings and from
 * the engine's calendar, day, map and pointer position. It then copies that console onto the
 * colony's console and has the engine's widgets drawn on top. The helpers before it format the
 * date, fit text to the panel's width and find the brother under the pointer. The community's
 * energy is the one reading kept between frames, remeasured when the calendar's time has changed.
 */
#include "interface/colony_panel.h"

#include <libtcod/console.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/brother_status.h"
#include "colony/calendar.h"
#include "colony/day.h"
#include "colony/horarium.h"
#include "interface/colony_event_handler.h"
#include "interface/input_handlers.h"
#include "interface/render_functions.h"
#include "interface/text_wrap.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

namespace {

// Rows and columns within the panel.
constexpr int TEXT_COLUMN = 1;
// One blank column is kept on each side: 24 columns less 2 leaves 22 for text.
constexpr int TEXT_WIDTH = ColonyPanel::WIDTH - TEXT_COLUMN - 1;
constexpr int TOOL_ROW = 12;
constexpr int CALENDAR_ROW = 14;
constexpr int HOUR_ROW = 15;
constexpr int PACE_ROW = 16;
constexpr int WORKING_ROW = 18;
constexpr int IDLE_ROW = 19;
constexpr int JOBS_ROW = 20;
constexpr int FOOD_ROW = 21;
// The "Paused" box takes the middle rows, 25 to 27.
constexpr int POSITION_ROW = 29;
constexpr int ROOM_ROW = 30;
constexpr int NAMES_ROW = 31;
// What the brother under the pointer does, on two rows, and his needs.
constexpr int DOING_ROW = 32;
constexpr int NEEDS_ROW = 34;
// Doing and needs may take two rows each, 32 to 33 and 34 to 35, so this is the first row free
// after them.
constexpr int FPS_ROW = 36;
constexpr Point GAUGE_CORNER{1, 37};
constexpr int GAUGE_LABEL_COLUMN = 5;
// The gauge's two labels stand on rows 37 and 38, so the keys start right below them.
constexpr int KEYS_ROW = 39;

constexpr std::array<const char*, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "21 Mar 1190 06:00".
std::string date_time_text(DateTime at) {
  // Rounding down to the day keeps the remainder at zero or more, so it splits cleanly into hours
  // and minutes.
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{at - day};
  char text[32];
  // Months count from 1 and the table from 0: March is 3 and reads entry 2, "Mar".
  std::snprintf(text, sizeof text, "%u %s %d %02d:%02d", static_cast<unsigned>(date.day()),
                MONTHS.at(static_cast<unsigned>(date.month()) - 1), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text;
}

void print(TCOD_Console& panel, int row, const std::string& text) {
  window_drawing::print_left(panel, TEXT_COLUMN, row, text, WHITE);
}

// Wrapped to the panel's width, on at most `rows` rows from `row`.
void print_wrapped(TCOD_Console& panel, int row, int rows, const std::string& text) {
  const std::vector<std::string> lines = text_wrap::wrap(text, TEXT_WIDTH);
  // Lines beyond `rows` are dropped, so a long text cannot run into the reading below it.
  for (int i = 0; i < rows && i < static_cast<int>(lines.size()); ++i) {
    print(panel, row + i, lines[static_cast<std::size_t>(i)]);
  }
}

// Cut to the panel's width, ".." where it was cut.
std::string clipped(const std::string& text) {
  if (window_drawing::character_count(text) <= TEXT_WIDTH) {
    return text;
  }
  return text.substr(0, static_cast<std::size_t>(TEXT_WIDTH - 2)) + "..";
}

// The first brother standing on the map cell under the pointer.
const Actor* brother_under_pointer(const Engine& engine) {
  const Point at = engine.map_mouse_location;
  const GameMap& map = *engine.game_map;
  // The engine keeps the last map cell when the pointer leaves the map view, so without the first
  // test a brother would still be reported from there.
  if (!engine.is_mouse_in_map() || !map.in_bounds(at.x, at.y)) {
    return nullptr;
  }
  for (const Entity* here : map.get_entities_at_location(at.x, at.y)) {
    // The cast below is unchecked: it relies on brother_of giving a result for Actors only.
    if (brother_of(*here) != nullptr) {
      return static_cast<const Actor*>(here);
    }
  }
  return nullptr;
}

}  // namespace

// Only a reference is kept, so the engine must outlive the panel.
ColonyPanel::ColonyPanel(Engine& engine) : engine_(engine) {}

void ColonyPanel::render(TCOD_Console& console, const PanelReadings& readings) {
  const tcod::ConsolePtr panel = tcod::new_console(WIDTH, console.h);
  print(*panel, TOOL_ROW, "Tool: " + tool_name(engine_.event_handler().mouse_action));
  // Read once, so that the date and the hour's name below belong to the same moment.
  const DateTime now = engine_.calendar->get_current_date_time();
  print(*panel, CALENDAR_ROW, date_time_text(now));
  // Without a day, the hour and food rows stay blank.
  if (engine_.day) {
    print(*panel, HOUR_ROW, "Hour: " + std::string(hour_at(now).name));
  }
  // The pace asked, and what was reached where it falls behind, paused or not.
  print(*panel, PACE_ROW, "Pace: " + readings.pace);
  if (readings.paused) {
    render_message_box(*panel, "Paused");
  }
  print(*panel, WORKING_ROW, "Working: " + std::to_string(readings.brothers_working));
  print(*panel, IDLE_ROW, "Idle: " + std::to_string(readings.brothers_idle));
  print(*panel, JOBS_ROW, "Jobs waiting: " + std::to_string(readings.jobs_waiting));
  if (engine_.day) {
    print(*panel, FOOD_ROW, "Food: " + std::to_string(engine_.day->food) + " meals");
  }
  render_map_mouse_location(*panel, TEXT_COLUMN, POSITION_ROW, engine_);
  render_rooms_at_mouse_location(*panel, TEXT_COLUMN, ROOM_ROW, engine_);
  const Point at = engine_.map_mouse_location;
  print(*panel, NAMES_ROW, clipped(get_names_at_location(at.x, at.y, *engine_.game_map)));
  if (const Actor* brother = brother_under_pointer(engine_)) {
    print_wrapped(*panel, DOING_ROW, 2, doing_text(*brother));
    print_wrapped(*panel, NEEDS_ROW, 2, needs_text(brother->animal));
  }
  render_fps_counter(*panel, TEXT_COLUMN, FPS_ROW, readings.fps);
  // The selected brother's energy, else the community's on average.
  const Actor* selected = engine_.day ? find_selected(*engine_.game_map, *engine_.day) : nullptr;
  // community_energy is asked only when there is a day and no brother is selected; without a day
  // the gauge reads full, 100.
  const int energy = selected != nullptr ? selected->animal.energy()
                     : engine_.day       ? community_energy()
                                         : 100;
  engine_.ui->render_energy_bar(*panel, GAUGE_CORNER, UI::gauge_cells(energy));
  window_drawing::print_left(*panel, GAUGE_LABEL_COLUMN, GAUGE_CORNER.y,
                             "Energy " + std::to_string(energy), WHITE);
  window_drawing::print_left(*panel, GAUGE_LABEL_COLUMN, GAUGE_CORNER.y + 1,
                             selected != nullptr ? clipped(selected->name) : "(all brothers)",
                             WHITE);
  const std::vector<std::string> keys = key_help_lines(COLONY_MODE_KEYS);
  // Keys that would fall below the console are left out: with 52 rows, 39 to 51 hold 13 lines.
  for (std::size_t i = 0; i < keys.size() && KEYS_ROW + static_cast<int>(i) < panel->h; ++i) {
    window_drawing::print_left(*panel, GAUGE_LABEL_COLUMN, KEYS_ROW + static_cast<int>(i), keys[i],
                               GREY);
  }
  window_drawing::blit_whole(*panel, console, LEFT, 0);
  // The widgets come last because the tool buttons lie within the panel's columns, and the copy
  // above would cover them.
  engine_.ui->render_widgets(console);
}

int ColonyPanel::community_energy() {
  const DateTime now = engine_.calendar->get_current_date_time();
  // The empty optional differs from every time, so the first call always measures.
  if (energy_measured_at_ != now) {
    community_energy_ = mean_energy(*engine_.game_map);
    energy_measured_at_ = now;
  }
  return community_energy_;
}

}  // namespace veskarod
