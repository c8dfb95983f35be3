/*
 * Turns entities in play and their jobs into plain save records, and such records back into live
 * entities. Capturing names the prototype an entity matches and copies the state that can differ
 * from it; restoring spawns that prototype and lays the saved state over it. Jobs take the same
 * path whether they stand in an actor's schedule or in a brother's passive or active slot.
 * Something in play that no record can express raises std::logic_error, while a record that does
 * not fit the game is refused through damaged().
 */
#include "shell/saved_entities.h"

#include <string_view>
#include <utility>

#include "colony/ai.h"
#include "colony/brothers.h"
#include "colony/job_clear_site.h"
#include "colony/jobs.h"
#include "colony/pending_marker.h"
#include "platform/save_container.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"
#include "world/on_touch.h"

namespace veskarod {

namespace {

namespace catalogue = entity_factories;

// The prototypes an entity in play can come from, by the name a save gives
// them: a new kind of entity is a row. Brothers and the player are told by
// what drives them, the others by what they look like and do.
struct Prototype {
  std::string_view name;
  const Entity& entity;
};
// The names are what saves hold, so changing one makes prototype_named() refuse saves written with
// the old name. The first matching row wins, so two rows that same_kind() cannot tell apart would
// both be saved under the earlier name.
const Prototype PROTOTYPES[] = {
    {"wall", catalogue::wall},
    {"stone_floor", catalogue::stone_floor},
    {"cloister_grass", catalogue::cloister_grass},
    {"pending_job", catalogue::pending_job},
    {"door", catalogue::door},
    {"stone_pillar", catalogue::stone_pillar},
    {"clue_giver_1", catalogue::clue_giver_1},
    {"clue_giver_2", catalogue::clue_giver_2},
    {"clue_giver_3", catalogue::clue_giver_3},
    {"clue_giver_4", catalogue::clue_giver_4},
    {"clue_giver_5", catalogue::clue_giver_5},
    {"artefact_1", catalogue::artefact_1},
    {"artefact_2", catalogue::artefact_2},
    {"artefact_3", catalogue::artefact_3},
    {"artefact_4", catalogue::artefact_4},
    {"artefact_5", catalogue::artefact_5},
};
// These two stay out of the table: the player is recognised by address and never spawned from a
// record, and a brother by his behaviour.
constexpr std::string_view PLAYER = "player";
constexpr std::string_view BROTHER = "brother";

[[noreturn]] void damaged(const std::string& what) { throw SaveRefused("is damaged: " + what); }

// Null both for an entity without touch behaviour and for one whose touch does something else. The
// string belongs to the behaviour, so the pointer must not outlive it.
const std::string* poster_of(const Entity& entity) {
  const auto* touch = dynamic_cast<const OnTouchPoster*>(entity.touch_behaviour());
  return touch != nullptr ? &touch->poster : nullptr;
}

// Glyph and colours are not compared, so an entity repainted in play still finds its row;
// capture_entity() saves them separately. One whose name has changed matches no row.
bool same_kind(const Entity& entity, const Entity& prototype) {
  if (entity.id != prototype.id || entity.name != prototype.name ||
      entity.is_actor() != prototype.is_actor() || entity.is_prop() != prototype.is_prop() ||
      entity.blocks_movement != prototype.blocks_movement) {
    return false;
  }
  const std::string* poster = poster_of(entity);
  const std::string* prototype_poster = poster_of(prototype);
  // Two entities without a poster agree, and so do two with the same poster; a poster on one side
  // only sets them apart.
  return poster == nullptr ? prototype_poster == nullptr
                           : prototype_poster != nullptr && *poster == *prototype_poster;
}

std::string_view prototype_name(const Engine& engine, const Entity& entity) {
  if (&entity == &engine.player()) {
    return PLAYER;
  }
  if (brother_of(entity) != nullptr) {
    return BROTHER;
  }
  // Brothers have already returned above, so this is some other behaviour. spawn_saved() can
  // rebuild only a Brother, and saving the actor under a table name would silently lose what
  // drives it.
  if (entity.is_actor() && static_cast<const Actor&>(entity).ai != nullptr) {
    throw std::logic_error("an actor driven by a behaviour no save keeps: " + entity.name);
  }
  for (const Prototype& prototype : PROTOTYPES) {
    if (same_kind(entity, prototype.entity)) {
      return prototype.name;
    }
  }
  throw std::logic_error("an entity of a kind no save keeps: " + entity.name);
}

const Entity& prototype_named(const std::string& name) {
  if (name == BROTHER) {
    return brother_prototype;
  }
  for (const Prototype& prototype : PROTOTYPES) {
    if (prototype.name == name) {
      return prototype.entity;
    }
  }
  damaged("no such kind of entity as '" + name + "'");
}

void check_on_map(const GameMap& map, Point cell) {
  if (!map.in_bounds(cell.x, cell.y)) {
    damaged("a cell off the map");
  }
}

std::optional<colony_save::Job> maybe_capture(const BaseJob* job) {
  return job != nullptr ? std::optional<colony_save::Job>(capture_job(*job)) : std::nullopt;
}

std::unique_ptr<BaseJob> maybe_make(Engine& engine, const std::optional<colony_save::Job>& job) {
  return job ? make_saved_job(engine, *job) : nullptr;
}

// A job of the form saved, as the colony makes one: an order's from its
// order, so its hooks are those of its kind.
std::unique_ptr<BaseJob> make_job_of_form(Engine& engine, const colony_save::Job& saved) {
  using Form = colony_save::Job::Form;
  if (saved.order) {
    const Order& order = *saved.order;
    // Checked before make_order_job() sees the order: it must name exactly one cell, and a prop's
    // index must be below the size of placeable_props, so with three props only 0 to 2 pass.
    if (order.kind == OrderKind::ROOM || order.cells.size() != 1 ||
        (order.kind == OrderKind::PROP && order.prop >= catalogue::placeable_props.size())) {
      damaged("a job of an order that no job works");
    }
    // The order carries its own cell, apart from the job's locations that make_saved_job() has
    // checked.
    check_on_map(*engine.game_map, order.cells.front());
    std::unique_ptr<BaseJob> job = make_order_job(engine, order);
    // The job made from the order must agree with the saved form: both clear a site or neither
    // does, and an order never yields UNTIL. A record marked EFFORT whose order makes a
    // JobClearSite is refused.
    const bool clears_site = dynamic_cast<JobClearSite*>(job.get()) != nullptr;
    if (clears_site != (saved.form == Form::CLEAR_SITE) || saved.form == Form::UNTIL) {
      damaged("a job unlike its order's");
    }
    // Its marker comes back with the map's entities; done or cancelled, the
    // job takes it off as the job ordered first would have.
    attach_pending_marker(*job, engine.player(), order.cells.front());
    return job;
  }
  // Without an order the job is built from the saved fields alone, and the arguments the record
  // has no value for stay null.
  switch (saved.form) {
    case Form::EFFORT:
      return std::make_unique<JobEffort>(saved.locations, saved.work, nullptr, nullptr, nullptr,
                                         nullptr, saved.name);
    case Form::CLEAR_SITE:
      return std::make_unique<JobClearSite>(saved.locations, saved.site, saved.work, nullptr,
                                            nullptr, saved.name);
    case Form::UNTIL:
      return std::make_unique<JobUntil>(saved.locations, saved.finish_time, nullptr, nullptr,
                                        nullptr, nullptr, saved.name);
  }
  // Reached when the saved form holds a number that is none of the enumerators.
  damaged("a job of no known kind");
}

}  // namespace

// The worker is not part of the record; spawn_saved() sets it again for a brother's current job in
// progress.
colony_save::Job capture_job(const BaseJob& job) {
  using Form = colony_save::Job::Form;
  colony_save::Job saved;
  // JobClearSite is tried before JobEffort: if a clearing job is also an effort, the other order
  // would save it as a plain one and lose its site.
  if (const auto* clearing = dynamic_cast<const JobClearSite*>(&job)) {
    saved.form = Form::CLEAR_SITE;
    saved.work = clearing->work;
    saved.site = clearing->site;
  } else if (const auto* effort = dynamic_cast<const JobEffort*>(&job)) {
    saved.form = Form::EFFORT;
    saved.work = effort->work;
  } else if (const auto* until = dynamic_cast<const JobUntil*>(&job)) {
    saved.form = Form::UNTIL;
    saved.finish_time = until->finish_time;
  } else {
    throw std::logic_error("a job of a kind no save keeps: " + job.name);
  }
  saved.locations = job.locations;
  saved.name = job.name;
  saved.completed = job.completed;
  saved.in_progress = job.in_progress;
  saved.order = job.order;
  saved.duty = job.duty;
  saved.given_up_by = job.given_up_by;
  return saved;
}

// Cells are checked before any job is built. The saved progress is then laid over the new job,
// because one made from its order knows nothing of the work already done.
std::unique_ptr<BaseJob> make_saved_job(Engine& engine, const colony_save::Job& saved) {
  for (const Point cell : saved.locations) {
    check_on_map(*engine.game_map, cell);
  }
  if (saved.form == colony_save::Job::Form::CLEAR_SITE) {
    check_on_map(*engine.game_map, saved.site);
  }
  std::unique_ptr<BaseJob> job = make_job_of_form(engine, saved);
  job->locations = saved.locations;
  job->name = saved.name;
  job->completed = saved.completed;
  job->in_progress = saved.in_progress;
  job->given_up_by = saved.given_up_by;
  job->duty = saved.duty;
  // A job made from its order has not been given the saved site or work yet, so both are set here
  // by the job's actual type.
  if (auto* clearing = dynamic_cast<JobClearSite*>(job.get())) {
    clearing->site = saved.site;
  }
  if (auto* effort = dynamic_cast<JobEffort*>(job.get())) {
    effort->work = saved.work;
  }
  return job;
}

colony_save::Entity capture_entity(const Engine& engine, const Entity& entity) {
  colony_save::Entity saved;
  saved.prototype = std::string(prototype_name(engine, entity));
  saved.at = {entity.x, entity.y};
  saved.name = entity.name;
  saved.glyph = entity.char_;
  saved.fg = to_rgb8(entity.fg_colour);
  saved.bg = to_rgb8(entity.bg_colour);
  saved.colours_bg = entity.colours_bg;
  // Needs, schedule and brother stay empty for a thing that is no actor; spawn_saved() refuses a
  // record where they are not.
  if (!entity.is_actor()) {
    return saved;
  }
  const auto& actor = static_cast<const Actor&>(entity);
  saved.needs = colony_save::Needs{actor.animal.hp(), actor.animal.hunger(), actor.animal.thirst(),
                                   actor.animal.energy()};
  for (const auto& job : actor.schedule.jobs) {
    saved.schedule.push_back(capture_job(*job));
  }
  if (const Brother* brother = brother_of(entity)) {
    colony_save::Brother kept;
    kept.passive_job = maybe_capture(brother->passive_job.get());
    kept.active_job = maybe_capture(brother->active_job.get());
    // A pointer cannot be saved, so the current job is kept as the slot it stands in.
    kept.current = brother->is_assigned_passive_job()  ? colony_save::Brother::Current::PASSIVE
                   : brother->is_assigned_active_job() ? colony_save::Brother::Current::ACTIVE
                                                       : colony_save::Brother::Current::NONE;
    kept.selected_job_location = brother->selected_job_location;
    kept.unreachable_places = brother->unreachable_places;
    kept.serial = brother->serial_number();
    kept.site_to_leave = brother->site_to_leave();
    saved.brother = std::move(kept);
  }
  return saved;
}

// The engine needs its map and player first, since a job rebuilt from an order uses both. The
// record is checked as it is applied, so a refusal can come after the entity has been spawned.
void spawn_saved(Engine& engine, const colony_save::Entity& saved, Room* room) {
  if (saved.prototype == PLAYER) {
    damaged("a second player");
  }
  GameMap& map = *engine.game_map;
  check_on_map(map, saved.at);
  const Entity& prototype = prototype_named(saved.prototype);
  Entity& entity = room != nullptr ? room->spawn_entity(prototype, saved.at.x, saved.at.y)
                                   : prototype.spawn(map, saved.at.x, saved.at.y);
  entity.name = saved.name;
  entity.char_ = saved.glyph;
  entity.fg_colour = saved.fg;
  entity.bg_colour = saved.bg;
  entity.colours_bg = saved.colours_bg;
  if (!entity.is_actor()) {
    if (saved.needs || saved.brother || !saved.schedule.empty()) {
      damaged("a thing with an actor's state");
    }
    return;
  }
  auto& actor = static_cast<Actor&>(entity);
  // Without saved needs the actor keeps those it was spawned with.
  if (saved.needs) {
    actor.animal.set_hp(saved.needs->hp);
    actor.animal.set_hunger(saved.needs->hunger);
    actor.animal.set_thirst(saved.needs->thirst);
    actor.animal.set_energy(saved.needs->energy);
  }
  for (const colony_save::Job& job : saved.schedule) {
    actor.schedule.jobs.emplace_back(make_saved_job(engine, job));
  }
  if (saved.prototype != BROTHER) {
    return;
  }
  // A brother's record must carry his behaviour and must stand on the map itself; one listed
  // inside a room is refused too.
  if (!saved.brother || room != nullptr) {
    damaged("a brother without his behaviour");
  }
  const colony_save::Brother& kept = *saved.brother;
  auto behaviour = std::make_unique<Brother>(&actor);
  // The reference is taken before the move, which leaves `behaviour` empty while the object lives
  // on in actor.ai.
  Brother& brother = *behaviour;
  actor.ai = std::move(behaviour);
  brother.passive_job = maybe_make(engine, kept.passive_job);
  brother.active_job = maybe_make(engine, kept.active_job);
  using Current = colony_save::Brother::Current;
  // current_job only points into one of the two slots, so both must be filled first. A record that
  // says PASSIVE but holds no passive job gives null, and the brother has no current job.
  brother.current_job = kept.current == Current::PASSIVE  ? brother.passive_job.get()
                        : kept.current == Current::ACTIVE ? brother.active_job.get()
                                                          : nullptr;
  // Only a job already under way gets its worker back; one assigned but not begun is left without.
  if (brother.current_job != nullptr && brother.current_job->in_progress) {
    brother.current_job->worker = &actor;
  }
  brother.selected_job_location = kept.selected_job_location;
  brother.unreachable_places = kept.unreachable_places;
  brother.resume(kept.serial, kept.site_to_leave);
}

}  // namespace veskarod
