#include "shell/engine.h"

#include <libtcod/console.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "colony/ai.h"
#include "colony/calendar.h"
#include "colony/day.h"
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "images/console_cells.h"
#include "images/poster.h"
#include "interface/fullscreen_toggle.h"
#include "interface/message_log.h"
#include "interface/ui.h"
#include "platform/plan_phase.h"
#include "platform/timer.h"
#include "shell/scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/path_planner.h"

namespace veskarod {

namespace {
BaseAI* behaviour_of(Entity& entity) {
  return entity.is_actor() ? static_cast<Actor&>(entity).ai.get() : nullptr;
}
}  // namespace

Engine::Engine(std::unique_ptr<const Scenario> scenario, std::unique_ptr<Actor> new_player,
               std::string app_path)
    : map_height(scenario->map_size().height),
      map_width(scenario->map_size().width),
      message_log(std::make_unique<MessageLog>()),
      fullscreen(std::make_unique<FullscreenToggle>()),
      jobs(std::make_unique<Jobs>(*this)),
      calendar(std::make_unique<Calendar>()),
      posters(std::make_unique<PosterTable>()),
      poster_display_time(veskarod::poster_display_time),
      poster_timers(std::make_unique<TimerPool>()),
      scenario_(std::move(scenario)),
      player_(new_player.get()),
      app_path_(std::move(app_path)),
      modes_(*scenario_, *this) {
  movement_bounds = scenario_->movement_bounds();
  pace = scenario_->make_pace();
  day = scenario_->make_day(calendar->get_current_date_time());
  game_map = std::make_unique<GameMap>(this, map_width, map_height);
  path_planner = std::make_unique<PathPlanner>(map_width, map_height);
  game_map->add_entity(std::move(new_player));
  const Point start = scenario_->player_start();
  player().place(start.x, start.y, game_map.get());
  scenario_->dress_map(*game_map, app_path_);
  modes_.back_to_play();
  ui = scenario_->make_widgets(*this);
  *posters = scenario_->make_posters(app_path_, map_render_width, map_render_height);
  artefacts_discovered = 0;
}

Engine::~Engine() = default;

void Engine::render_entities(TCOD_Console& console) const {
  // Entity layer: not clipped to the viewport, only to the console. Each
  // console cell shows one map cell, so each cell where something stands is
  // drawn from what the map's cell index lists there: what stands out of
  // sight costs nothing, nor does an empty cell. The order is the whole
  // map's: lowest render order first and, among equals, the order of the
  // sets, with the player above every other actor, so a worker stepping onto
  // its cell never hides it. A cell shows the last of its entities in that
  // order, on the background of the last that colours its cell (the player's
  // place in the order aside), else on the ground's.
  const GameMap& map = *game_map;
  const Entity* const self = &player();
  const auto above = [](const Entity* below, const Entity& entity) {
    return below == nullptr ||
           static_cast<int>(entity.render_order) >= static_cast<int>(below->render_order);
  };
  const int left = map_render_x - map_x_offset;
  const int top = map_render_y - map_y_offset;
  map.visit_occupied_cells(left, top, left + console.w, top + console.h, [&](int x, int y) {
    const Entity* shown = nullptr;
    const Entity* colouring = nullptr;
    bool self_here = false;
    map.visit_entities_at(x, y, [&](const Entity& entity) {
      self_here = self_here || &entity == self;
      if (above(shown, entity)) {
        shown = &entity;
      }
      if (entity.colours_bg && above(colouring, entity)) {
        colouring = &entity;
      }
    });
    if (self_here) {
      shown = self;
    }
    const Colour bg = colouring != nullptr   ? colouring->bg_colour
                      : !map.in_bounds(x, y) ? BLACK
                                             : Colour(map.tile(x, y).graphic.bg);
    console.tiles[static_cast<std::size_t>((y - top) * console.w + (x - left))] =
        TCOD_ConsoleTile{shown->char_, to_tcod(shown->fg_colour), to_tcod(bg)};
  });
}

void Engine::render(TCOD_Console& console) const {
  // Map layer: the viewport's rows go into the console as one block.
  draw_cells(console, map_x_offset, map_y_offset, &game_map->tile(map_render_x, map_render_y),
             map_render_width, map_render_height, game_map->width);
  render_entities(console);
  // Poster layer: later entries cover earlier ones.
  for (const auto& [name, poster] : *posters) {
    poster->render(console);
  }
}

void Engine::update() {
  game_map->update();
  // Turns may add entities, so walk a snapshot of the set. They may also take
  // entities off the map; the map keeps those alive until end_tick, so every
  // pointer here stays good, and one taken off before its turn has none.
  std::vector<Entity*> own;
  for (auto& entity : game_map->entities().entities()) {
    own.push_back(entity.get());
  }
  run_turns(own);
  calendar->tick();
  game_map->end_tick();
}

void Engine::advance(std::chrono::duration<double> elapsed) {
  if (!pace) {
    update();
    return;
  }
  const std::size_t takers = turn_takers();
  const TurnPace::Due due = pace->advance(elapsed, takers);
  if (takers == 0) {
    // Nobody takes a turn, so no round ends: the calendar goes by the time.
    for (int i = 0; i < due.rounds; ++i) {
      calendar->tick();
    }
    owed_turns_ = 0;
    return;
  }
  if (pace->paused()) {
    // What is owed waits for the colony to run again.
    return;
  }
  const std::size_t most_owed = takers * static_cast<std::size_t>(pace->speed());
  owed_turns_ = std::min(owed_turns_ + due.turns, most_owed);
  const std::size_t taken_before = turns_taken_;
  std::chrono::steady_clock::time_point batch_start = turn_clock();
  const std::chrono::steady_clock::time_point deadline =
      batch_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(TURN_BUDGET);
  while (owed_turns_ > 0) {
    const std::size_t before = turns_taken_;
    update_turns(std::min(owed_turns_, batch_size(deadline - batch_start)));
    const std::size_t taken = turns_taken_ - before;
    owed_turns_ -= taken;
    const std::chrono::steady_clock::time_point batch_end = turn_clock();
    if (taken > 0) {
      turn_cost_ = std::chrono::duration<double>(batch_end - batch_start) / taken;
    }
    batch_start = batch_end;
    // A batch that took nothing (the takers left in its turns) ends the frame.
    if (taken == 0 || batch_end >= deadline) {
      break;
    }
  }
  pace->record(elapsed, turns_taken_ - taken_before, takers);
}

std::size_t Engine::batch_size(std::chrono::duration<double> left) const {
  if (turn_cost_ <= std::chrono::duration<double>::zero()) {
    return FIRST_TURN_BATCH;
  }
  const double fits = left / turn_cost_;
  if (fits >= static_cast<double>(TURN_BATCH)) {
    return TURN_BATCH;
  }
  return std::max<std::size_t>(1, static_cast<std::size_t>(fits));
}

void Engine::update_turns(std::size_t count) {
  // Without a taker no round ever ends.
  while (count > 0 && turn_takers() > 0) {
    if (turn_cursor_ == 0) {
      game_map->update();
      if (day) {
        ring_bells(*this);
      }
    }
    const std::vector<Entity*> share = next_turn_share(count);
    count -= std::min(count, share.size());
    turns_taken_ += share.size();
    run_turns(share);
    if (turn_cursor_ == 0) {
      game_map->end_tick();
      calendar->tick();
    }
  }
}

void Engine::resume_turns(const TurnState& state) {
  if (state.cursor >= std::max<std::size_t>(game_map->entities().size(), 1)) {
    throw std::invalid_argument("the next turn falls past the map's entities");
  }
  turn_cursor_ = state.cursor;
  owed_turns_ = state.owed;
  turns_taken_ = state.taken;
}

std::size_t Engine::turn_takers() const {
  const std::size_t all = game_map->entities().size();
  return game_map->has_left(player()) ? all : all - 1;
}

std::vector<Entity*> Engine::next_turn_share(std::size_t wanted) {
  // Read in place: the share is a handful of the set, which may be large.
  EntityHolder& set = game_map->entities();
  const std::size_t size = set.size();
  std::vector<Entity*> share;
  share.reserve(std::min(wanted, size));
  // A share ends with the round, at the end of the set.
  while (share.size() < wanted && turn_cursor_ < size) {
    Entity& entity = set.at(turn_cursor_);
    ++turn_cursor_;
    if (&entity != &player()) {
      share.push_back(&entity);
    }
  }
  if (turn_cursor_ >= size) {
    turn_cursor_ = 0;
  }
  return share;
}

void Engine::run_turns(const std::vector<Entity*>& turns) {
  if (path_planner) {
    plan_turns(turns);
  }
  for (Entity* entity : turns) {
    if (entity == &player() || game_map->has_left(*entity)) {
      continue;
    }
    entity->update();
    BaseAI* behaviour = behaviour_of(*entity);
    if (behaviour != nullptr && !game_map->has_left(*entity)) {
      behaviour->perform();
    }
  }
}

void Engine::plan_turns(const std::vector<Entity*>& turns) {
  const PathGraph& graph = *game_map->graph();
  std::vector<BaseAI*> planned;
  std::vector<Trip> trips;
  std::vector<std::vector<Point>> paths;
  {
    const plan_phase::Scope planning;
    for (Entity* entity : turns) {
      BaseAI* behaviour = entity != &player() ? behaviour_of(*entity) : nullptr;
      if (behaviour == nullptr) {
        continue;
      }
      if (const std::optional<Trip> trip = behaviour->coming_search()) {
        planned.push_back(behaviour);
        trips.push_back(*trip);
      }
    }
    paths = path_planner->find_paths(graph, trips);
  }
  for (std::size_t i = 0; i < planned.size(); ++i) {
    std::vector<Point>& steps = paths[i];
    steps.erase(steps.begin());
    planned[i]->give_plan(PlannedPath{trips[i], graph.generation(), std::move(steps)});
  }
}

bool Engine::is_mouse_in_map() const {
  return map_x_offset <= mouse_location.x && mouse_location.x < map_x_offset + map_render_width &&
         map_y_offset <= mouse_location.y && mouse_location.y < map_y_offset + map_render_height;
}

Point Engine::convert_map_to_screen(Point map_position) const {
  return {map_position.x - map_render_x, map_position.y - map_render_y};
}

bool Engine::is_point_in_rendered_map(Point position) const {
  const Point view = convert_map_to_screen(position);
  return 0 <= view.x && view.x < map_render_width && 0 <= view.y && view.y < map_render_height;
}

void Engine::update_movement_cage(int dx, int dy) {
  map_movement_pawn.x += dx;
  map_movement_pawn.y += dy;
  Point& pawn = map_movement_pawn;
  if (pawn.x > initial_pawn.x + map_movement_cage_x &&
      map_render_x < map_width - map_render_width) {
    ++map_render_x;
    --pawn.x;
  } else if (pawn.x < initial_pawn.x - map_movement_cage_x && map_render_x > 0) {
    --map_render_x;
    ++pawn.x;
  } else if (pawn.y < initial_pawn.y - map_movement_cage_y && map_render_y > 0) {
    --map_render_y;
    ++pawn.y;
  } else if (pawn.y > initial_pawn.y + map_movement_cage_y &&
             map_render_y < map_height - map_render_height) {
    ++map_render_y;
    --pawn.y;
  }
}

void Engine::log_message(const std::string& text, const Colour& fg) {
  message_log->add_message(text, fg);
}

EventHandler& Engine::event_handler() { return modes_.current(); }

void Engine::set_event_handler(std::unique_ptr<EventHandler>&& handler) {
  modes_.hand_over(std::move(handler));
}

void Engine::back_to_play() { modes_.back_to_play(); }

std::unique_ptr<Engine> build_engine(std::unique_ptr<const Scenario> scenario,
                                     const std::string& app_path) {
  return std::make_unique<Engine>(std::move(scenario), Actor::copy_of(entity_factories::player),
                                  app_path);
}

}  // namespace veskarod
