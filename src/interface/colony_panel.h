#pragma once

#include <optional>
#include <string>

#include "colony/calendar.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Engine;

// The colony's console: the game's 75 x 52 cells, whose map view keeps its
// place, and a panel of 24 columns on its right, so nothing is drawn over the
// map and a press on the panel is never a press on the map.
inline constexpr int COLONY_CONSOLE_COLUMNS = 99;
inline constexpr int COLONY_CONSOLE_ROWS = 52;

// What the panel shows that only the running program knows, filled anew for
// each frame.
struct PanelReadings {
  // Frames per second as measured (see FrameRateMeter).
  double fps = 0.0;
  // The colony's pace as shown, paused or not: the speed asked, e.g. "8x",
  // and the pace reached beside it where it falls behind, "8x (2.3x)".
  std::string pace;
  bool paused = false;
  int brothers_working = 0;
  int brothers_idle = 0;
  int jobs_waiting = 0;
};

// The panel beside the map view: a button for each tool, the tool in use, the
// calendar, the pace or a "Paused" box, the counts of the colony's work, what
// lies under the pointer, the frame rate and the energy gauge.
class ColonyPanel {
 public:
  // The panel's columns on the colony's console.
  static constexpr int LEFT = 75;
  static constexpr int WIDTH = COLONY_CONSOLE_COLUMNS - LEFT;
  // The top-left corner of the tool buttons, which the colony's scenario
  // puts among the engine's widgets, on the colony's console.
  static constexpr Point BUTTONS_CORNER{LEFT + 1, 1};

  explicit ColonyPanel(Engine& engine);

  // Draws the panel over its columns of `console`, whatever was there, then
  // the engine's widgets. The tool shown is the current mode's.
  void render(TCOD_Console& console, const PanelReadings& readings);

 private:
  // The community's mean energy, walked over every brother once a minute of
  // the calendar (needs change only as rounds of turns go by), not every
  // frame: a crowd of a hundred thousand would cost a frame's time.
  int community_energy();

  Engine& engine_;
  std::optional<DateTime> energy_measured_at_;
  int community_energy_ = 100;
};

}  // namespace veskarod
