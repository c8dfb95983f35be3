#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "colony/calendar.h"
#include "colony/day.h"
#include "colony/duty.h"
#include "colony/orders.h"
#include "colony/turn_pace.h"
#include "interface/message_log.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/rooms.h"
#include "world/tile_types.h"
#include "world/utility.h"

// A colony as a save holds it: plain values, part by part, read from an
// engine and written back into a fresh one (colony_state.h), and coded to
// and from a file's bytes here. A new piece of state is a field of its part
// and a line in that part's coding, each in one place.
namespace veskarod::colony_save {

// The format this program writes and the newest it reads.
inline constexpr int FORMAT = 1;
// The first line of every colony save.
inline constexpr std::string_view KIND = "veskarod-colony save";

// A job as data; its hooks are made again from its order on resumption.
struct Job {
  // Which kind of job it is, by its finishing rule.
  enum class Form { EFFORT, CLEAR_SITE, UNTIL };
  Form form = Form::EFFORT;
  std::vector<Point> locations;
  std::string name;
  bool completed = false;
  bool in_progress = false;
  // The work left, for EFFORT and CLEAR_SITE.
  double work = 0.0;
  // The cell to be cleared, for CLEAR_SITE.
  Point site{};
  // For UNTIL.
  DateTime finish_time{};
  std::optional<Order> order;
  // The part of the day it serves, for the day's own jobs.
  std::optional<Duty> duty;
  std::vector<std::uint64_t> given_up_by;
  friend bool operator==(const Job&, const Job&) = default;
};

// What a brother's behaviour holds.
struct Brother {
  enum class Current { NONE, PASSIVE, ACTIVE };
  std::optional<Job> passive_job;
  std::optional<Job> active_job;
  Current current = Current::NONE;
  int selected_job_location = 0;
  int unreachable_places = 0;
  std::uint64_t serial = 0;
  std::optional<Point> site_to_leave;
  friend bool operator==(const Brother&, const Brother&) = default;
};

// An actor's needs.
struct Needs {
  int hp = 0;
  int hunger = 0;
  int thirst = 0;
  int energy = 0;
  friend bool operator==(const Needs&, const Needs&) = default;
};

// An entity: the prototype it was spawned from, by name, and what differs
// from it.
struct Entity {
  std::string prototype;
  Point at{};
  std::string name;
  std::int32_t glyph = 0;
  Rgb8 fg{};
  Rgb8 bg{};
  bool colours_bg = false;
  // An actor's.
  std::optional<Needs> needs;
  std::vector<Job> schedule;
  // A brother's.
  std::optional<Brother> brother;
  friend bool operator==(const Entity&, const Entity&) = default;
};

struct Room {
  RoomType type = RoomType::NONE;
  std::vector<Point> cells;
  std::vector<Entity> entities;
  // Placed by the player, so that the Remove tool may take it away.
  bool placed_by_player = false;
  friend bool operator==(const Room&, const Room&) = default;
};

// The grids, x fastest.
struct Map {
  int width = 0;
  int height = 0;
  std::vector<tile_dt> tiles;
  std::vector<std::int32_t> artefacts;
  // The cost grid of the round under way; none before the first round.
  std::optional<std::vector<std::int32_t>> cost;
  // What each cell the colony built on had before, in cell order.
  std::vector<std::pair<Point, tile_dt>> original_ground;
  friend bool operator==(const Map&, const Map&) = default;
};

// Where the player stands and what the window shows of the map.
struct View {
  Point player{};
  int render_x = 0;
  int render_y = 0;
  Point pawn{};
  int artefacts_discovered = 0;
  friend bool operator==(const View&, const View&) = default;
};

struct Colony {
  // The seed the colony was started from, and the random source's state.
  std::uint64_t seed = 0;
  std::string random_state;
  Map map;
  std::vector<Room> rooms;
  // The map's own set in its order, the player first.
  std::vector<Entity> entities;
  // The shared queue, front first.
  std::vector<Job> queue;
  DateTime date{};
  TurnPace::Kept pace;
  Engine::TurnState turns;
  std::size_t completed_jobs = 0;
  std::uint64_t serials = 0;
  View view;
  std::vector<Message> log;
  // The day's store, bells and lacks told, and the brother selected, where
  // the colony keeps a day.
  std::optional<ColonyDay> day;
};

// The file's bytes for `colony`, written by the program of `version`.
std::string encode(const Colony& colony, const std::string& version);
// The colony in `file`'s bytes; throws SaveRefused (platform/save_container.h)
// saying what is wrong with them, after which nothing is half read.
Colony decode(std::string_view file);

}  // namespace veskarod::colony_save
