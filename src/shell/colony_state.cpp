/*
 * Copies a running engine's state into a plain save record and puts such a record back into a
 * fresh engine. Each part has a capture function and a resume function that must agree on order
 * and contents. Resuming goes from the ground up: the map, then the rooms on it, then the entities
 * and the job queue, and then the counters, the view and the log. Parts are checked as they are
 * reached, so a refusal midway leaves the earlier ones already changed.
 */
#include "shell/colony_state.h"

#include <stdexcept>

#include "colony/calendar.h"
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "interface/message_log.h"
#include "platform/random_source.h"
#include "platform/save_container.h"
#include "shell/engine.h"
#include "shell/saved_entities.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

namespace {

[[noreturn]] void damaged(const std::string& what) { throw SaveRefused("is damaged: " + what); }

// Each part as the engine holds it and back; a new part is a pair here.

colony_save::Map capture_map(const GameMap& map) {
  // The cost grid starts out absent and is filled in below only if the map has one, so a save can
  // tell no grid from a grid.
  colony_save::Map saved{map.width, map.height, map.tiles, map.artefact_tiles, std::nullopt, {}};
  if (const std::vector<std::int32_t>* cost = map.cost()) {
    saved.cost = *cost;
  }
  saved.original_ground.assign(map.original_ground.cells().begin(),
                               map.original_ground.cells().end());
  return saved;
}

void resume_map(GameMap& map, const colony_save::Map& saved) {
  // Checked before anything is assigned, so a map of another size leaves this one untouched.
  if (saved.width != map.width || saved.height != map.height) {
    damaged("a map of another size");
  }
  map.tiles = saved.tiles;
  map.artefact_tiles = saved.artefacts;
  // Without a saved grid the map's own cost state stays as it is.
  if (saved.cost) {
    map.resume_cost(*saved.cost);
  }
  for (const auto& [cell, ground] : saved.original_ground) {
    map.original_ground.keep(cell, ground);
  }
}

std::vector<colony_save::Room> capture_rooms(const Engine& engine) {
  std::vector<colony_save::Room> rooms;
  for (const auto& room : engine.game_map->rooms()) {
    colony_save::Room saved{room->type, room->tiles, {}, room->placed_by_player};
    // What stands in a room is saved inside that room's record, apart from the map's own set that
    // capture_entities walks.
    for (const auto& entity : room->entities().entities()) {
      saved.entities.push_back(capture_entity(engine, *entity));
    }
    rooms.push_back(std::move(saved));
  }
  return rooms;
}

void resume_rooms(Engine& engine, const std::vector<colony_save::Room>& rooms) {
  GameMap& map = *engine.game_map;
  for (const colony_save::Room& saved : rooms) {
    // All cells are checked before the room is made, so a bad one never leaves a half-built room
    // on the map.
    for (const Point cell : saved.cells) {
      if (!map.in_bounds(cell.x, cell.y)) {
        damaged("a room's cell off the map");
      }
    }
    if (saved.cells.empty()) {
      damaged("a room with no cell");
    }
    Room& room = map.room_holder.resume_room(saved.type, map, saved.cells);
    room.placed_by_player = saved.placed_by_player;
    for (const colony_save::Entity& entity : saved.entities) {
      spawn_saved(engine, entity, &room);
    }
  }
}

std::vector<colony_save::Entity> capture_entities(const Engine& engine) {
  std::vector<colony_save::Entity> entities;
  const auto all = engine.game_map->entities().entities();
  // resume_entities relies on this order. A breach here is the running engine's own error, not a
  // bad save, hence the logic_error.
  if (all.empty() || all.front().get() != &engine.player()) {
    throw std::logic_error("the player is not first among the map's entities");
  }
  for (const auto& entity : all) {
    entities.push_back(capture_entity(engine, *entity));
  }
  return entities;
}

void resume_entities(Engine& engine, const std::vector<colony_save::Entity>& entities) {
  // The engine made the player first of the set; the others follow him in
  // their saved order, which is the order of their turns.
  if (entities.empty() || entities.front().prototype != "player") {
    damaged("the player is not first among the entities");
  }
  // The player already exists, so he is moved to his saved cell instead of being spawned a second
  // time.
  const Point at = entities.front().at;
  if (!engine.game_map->in_bounds(at.x, at.y)) {
    damaged("the player stands off the map");
  }
  engine.player().place(at.x, at.y);
  // Starts at 1 because entry 0 is the player.
  for (std::size_t i = 1; i < entities.size(); ++i) {
    spawn_saved(engine, entities[i]);
  }
}

std::vector<colony_save::Job> capture_queue(const Engine& engine) {
  std::vector<colony_save::Job> queue;
  engine.jobs->queue.for_each([&queue](const auto& job) { queue.push_back(capture_job(*job)); });
  return queue;
}

void resume_queue(Engine& engine, const std::vector<colony_save::Job>& queue) {
  for (const colony_save::Job& job : queue) {
    engine.jobs->queue.push(make_saved_job(engine, job));
  }
}

colony_save::View capture_view(const Engine& engine) {
  return {{engine.player().x, engine.player().y},
          engine.map_render_x,
          engine.map_render_y,
          engine.map_movement_pawn,
          engine.artefacts_discovered};
}

void resume_view(Engine& engine, const colony_save::View& view) {
  // Both limits are inclusive: on a map 200 cells wide with a view of 73, render_x may run from 0
  // to 127. Nothing is assigned until both axes pass.
  if (view.render_x < 0 || view.render_x > engine.map_width - engine.map_render_width ||
      view.render_y < 0 || view.render_y > engine.map_height - engine.map_render_height) {
    damaged("a view off the map");
  }
  engine.map_render_x = view.render_x;
  engine.map_render_y = view.render_y;
  engine.map_movement_pawn = view.pawn;
  engine.artefacts_discovered = view.artefacts_discovered;
}

}  // namespace

colony_save::Colony capture_colony(const Engine& engine, std::uint64_t seed) {
  colony_save::Colony colony;
  colony.seed = seed;
  colony.random_state = random_source::state();
  colony.map = capture_map(*engine.game_map);
  colony.rooms = capture_rooms(engine);
  colony.entities = capture_entities(engine);
  colony.queue = capture_queue(engine);
  colony.date = engine.calendar->get_current_date_time();
  // An engine without a pace leaves the record's pace at its default; the day below is treated the
  // same way.
  if (engine.pace) {
    colony.pace = engine.pace->kept();
  }
  colony.turns = engine.turn_state();
  colony.completed_jobs = engine.jobs->completed();
  colony.serials = engine.jobs->tally->serials();
  colony.view = capture_view(engine);
  colony.log = engine.message_log->messages;
  if (engine.day) {
    colony.day = *engine.day;
  }
  return colony;
}

void resume_colony(Engine& engine, const colony_save::Colony& colony) {
  try {
    resume_map(*engine.game_map, colony.map);
    resume_rooms(engine, colony.rooms);
    resume_entities(engine, colony.entities);
    resume_queue(engine, colony.queue);
    // The calendar is moved by a difference, not set: if it stands at noon and the save at three,
    // it advances three hours.
    engine.calendar->advance(colony.date - engine.calendar->get_current_date_time());
    if (engine.pace) {
      engine.pace->resume(colony.pace);
    }
    // Must follow resume_entities, since the cursor is checked against the size of the map's set:
    // with five entities, 0 to 4 pass and 5 throws.
    engine.resume_turns(colony.turns);
    engine.jobs->resume_completed(colony.completed_jobs);
    engine.jobs->tally->resume_serials(colony.serials);
    resume_view(engine, colony.view);
    engine.message_log->messages = colony.log;
    // Both sides need a day; if the save has none, the engine keeps the one its scenario made.
    if (engine.day.get() != nullptr && colony.day) {
      *engine.day = *colony.day;
    }
    // Last: making the entities drew on the source.
    random_source::restore_state(colony.random_state);
  } catch (const std::invalid_argument& error) {
    // Turns errors such as resume_turns' bad cursor into the SaveRefused that callers are
    // promised.
    damaged(error.what());
  }
}

}  // namespace veskarod
