#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/application_path.h"
#include "platform/propagate_const.h"
#include "shell/mode_switch.h"
#include "world/game_map.h"
#include "world/movement_bounds.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

class Actor;
class Calendar;
struct ColonyDay;
class Entity;
class EventHandler;
class FullscreenToggle;
class Jobs;
class MessageLog;
class PathPlanner;
class PosterTable;
class Scenario;
class TimerPool;
class TurnPace;
class UI;

// Owns the world and the viewport onto it, the current input mode and the
// things drawn over the map. Everything else reaches it through a map.
class Engine {
 public:
  // Builds the whole world that `scenario` describes, on a map of the
  // scenario's size, from the files under `app_path`, before any window
  // exists. The player joins the map, which owns it from then on.
  Engine(std::unique_ptr<const Scenario> scenario, std::unique_ptr<Actor> player,
         std::string app_path = get_app_path());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Draws the viewport, the entities and the posters.
  void render(TCOD_Console& console) const;
  // One tick: the map's cost grid; the plan phase, in which the searches of
  // the coming turns are made side by side; then the turns of every map
  // entity but the player, one after another: its per-tick components, then
  // its behaviour if it has one. An entity that a turn takes off the map has
  // no turn after that, and is destroyed once the tick is over.
  void update();
  // The world's time moves on by a frame that stands for `elapsed`: without
  // a pace of its own, the game's one tick; with one, the turns the pace
  // brings due join those owed, and the frame takes owed turns in batches
  // until they are all taken or the frame's turns have used TURN_BUDGET on
  // the turn clock (at least one batch a frame). Each batch is sized to the
  // time left at the cost of a turn as last measured, so that a crowd whose
  // turns are dear still ends its frame near the budget. What is left is owed to the
  // next frames, never more than a quarter second of play at the pace asked:
  // beyond that the colony keeps the pace it can. Paused, what is owed
  // waits. The window's frame loop and the benchmark both call it once a
  // frame.
  void advance(std::chrono::duration<double> elapsed);
  // A colony's share of turns: the next `count` turns, taking the map
  // entities but the player in the order of the map's set, round robin, from
  // where the last share stopped. A round is a pass over the set from its
  // start to its end; each is a tick as update() makes it (the cost grid at
  // its start, then the bells of the day due, where there is a day, the plan
  // phase and the turns of each part taken, the end of the tick and a tick
  // of the calendar once it is over), however many
  // shares and frames it is split over, so a turn does the same whichever
  // frame it falls in.
  void update_turns(std::size_t count);
  // How many entities take turns: the map's own set but the player.
  std::size_t turn_takers() const;
  // Turns brought due and not taken yet, carried to the coming frames.
  std::size_t turns_owed() const { return owed_turns_; }
  // Turns taken by update_turns since the engine was built.
  std::size_t turns_taken() const { return turns_taken_; }

  // Where the turns stand between two shares: the place in the map's set
  // the next share starts at (0 at a round's start), the turns owed and
  // those taken. A save keeps them, with the cost grid of the round under
  // way, so a resumed colony goes on in the middle of a round as it would
  // have without the stop, however long a round of a large crowd is.
  struct TurnState {
    std::size_t cursor = 0;
    std::size_t owed = 0;
    std::size_t taken = 0;
    friend bool operator==(const TurnState&, const TurnState&) = default;
  };
  TurnState turn_state() const { return {turn_cursor_, owed_turns_, turns_taken_}; }
  // Throws std::invalid_argument, changing nothing, for a cursor past the
  // map's set.
  void resume_turns(const TurnState& state);

  // A save the player asked for (Ctrl+S), which the program makes at the
  // end of the frame; take_save_request() tells and forgets it.
  void request_save() { save_requested_ = true; }
  bool take_save_request() { return std::exchange(save_requested_, false); }

  // How long a frame's turns may take: half a frame of a 60 Hz display,
  // the other half left to drawing and the window.
  static constexpr std::chrono::duration<double> TURN_BUDGET{1.0 / 120.0};
  // The most turns a frame takes between two looks at the turn clock, and
  // the first batch's size while a turn's cost is not known yet.
  static constexpr std::size_t TURN_BATCH = 64;
  static constexpr std::size_t FIRST_TURN_BATCH = 8;
  // The clock the turns' budget is measured on: the real one unless a test
  // gives another.
  std::function<std::chrono::steady_clock::time_point()> turn_clock =
      std::chrono::steady_clock::now;

  // The console cells the engine's picture takes from the console's top-left
  // corner: the map view and the one-cell frame around it. A program may
  // draw more beside it; modes lay their windows over the picture.
  int picture_columns() const { return map_render_width + 2 * map_x_offset; }
  int picture_rows() const { return map_render_height + 2 * map_y_offset; }

  bool is_mouse_in_map() const;
  Point convert_map_to_screen(Point map_position) const;
  bool is_point_in_rendered_map(Point position) const;
  void update_movement_cage(int dx, int dy);

  // Adds a line to the message log: what the player should know of the world.
  void log_message(const std::string& text, const Colour& fg = WHITE);

  // Input modes. A new mode takes over at the frame loop's next step; the
  // mode handling the current batch of events stays alive until then.
  EventHandler& event_handler();
  void set_event_handler(std::unique_ptr<EventHandler>&& handler);
  // Hands back to a fresh play mode of this world's scenario.
  void back_to_play();

  // The quit request: the frame loop and every event loop stop at once.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  const std::string& app_path() const { return app_path_; }

  // The player, which the map owns; read-only through a const engine, as the
  // plan phase sees it.
  Actor& player() { return *player_; }
  const Actor& player() const { return *player_; }

  int map_height;
  int map_width;
  int map_render_width = 73;
  int map_render_height = 50;
  int map_render_x = 10;
  int map_render_y = 5;
  int map_movement_cage_x = 12;
  int map_movement_cage_y = 8;
  const Point initial_pawn{5, 5};
  Point map_movement_pawn{5, 5};
  int map_x_offset = 1;
  int map_y_offset = 1;
  Point map_mouse_location{0, 0};
  // Which cells movers may step onto and whose steps scroll the view.
  MovementBounds movement_bounds = MovementBounds::VIEW;
  // Const with the engine, as are its other owned parts.
  propagate_const<std::unique_ptr<GameMap>> game_map;
  int artefacts_discovered = 0;
  // Before the first pointer motion the pointer counts as being on the
  // top-left frame cell, which lies off the viewport.
  Point mouse_location{0, 0};
  // The parts below are held through pointers, so that this header, which
  // every source reaching the engine includes, brings in none of theirs; each
  // is const with the engine, as the plan phase sees it.
  propagate_const<std::unique_ptr<MessageLog>> message_log;
  propagate_const<std::unique_ptr<UI>> ui;
  // The window's size before F11 made it fullscreen, to go back to.
  propagate_const<std::unique_ptr<FullscreenToggle>> fullscreen;
  // The shared queue that workers take jobs from, and the game's clock.
  propagate_const<std::unique_ptr<Jobs>> jobs;
  propagate_const<std::unique_ptr<Calendar>> calendar;
  // The monastery's day, the bells and the store, where the scenario keeps
  // one: none in the game.
  propagate_const<std::unique_ptr<ColonyDay>> day;
  // Overlays drawn over the view, in drawing order.
  propagate_const<std::unique_ptr<PosterTable>> posters;
  // How long a shown poster stays up; a constant of the game, shorter in tests.
  std::chrono::milliseconds poster_display_time;
  // The pace of the world's turns: none for the game's one tick a frame.
  propagate_const<std::unique_ptr<TurnPace>> pace;
  // Makes the plan phase's searches; one thread or all of them, as set.
  // Without one there is no plan phase: each turn searches for itself.
  propagate_const<std::unique_ptr<PathPlanner>> path_planner;
  // Declared after everything a hide reaches (the posters), so it goes first:
  // its destructor drops the pending hides and stops its thread at once.
  propagate_const<std::unique_ptr<TimerPool>> poster_timers;

 private:
  // Hands every behaviour among `turns` whose coming turn will search the
  // path it will need. Changes nothing else.
  void plan_turns(const std::vector<Entity*>& turns);
  // The entities that fall on the console, each on the background of its
  // cell, in drawing order.
  void render_entities(TCOD_Console& console) const;
  // The plan phase, then the turn of each of `turns` but the player's and
  // those that have left the map, in order.
  void run_turns(const std::vector<Entity*>& turns);
  // The next at most `wanted` entities of the set for a share of turns, each
  // at most once; moves the round robin on past them.
  std::vector<Entity*> next_turn_share(std::size_t wanted);
  // How many turns the next batch takes with `left` of the frame's budget:
  // as many as fit at the cost of a turn last measured, one at least and
  // TURN_BATCH at most.
  std::size_t batch_size(std::chrono::duration<double> left) const;

  std::unique_ptr<const Scenario> scenario_;
  propagate_const<Actor*> player_;
  std::string app_path_;
  ModeSwitch modes_;
  bool quit_requested_ = false;
  bool save_requested_ = false;
  // Where in the map's set the next share of turns starts; a round begins
  // at 0.
  std::size_t turn_cursor_ = 0;
  std::size_t owed_turns_ = 0;
  std::size_t turns_taken_ = 0;
  // What a turn cost on the turn clock in the last batch measured; zero
  // before the first. It decides only how turns fall into frames.
  std::chrono::duration<double> turn_cost_{};
};

// The engine of `scenario`'s world, built from the files under `app_path`
// with a copy of the player's prototype as its player: the one way every
// program, test and benchmark builds a world. A file missing or bad throws,
// naming it.
std::unique_ptr<Engine> build_engine(std::unique_ptr<const Scenario> scenario,
                                     const std::string& app_path);

}  // namespace veskarod
