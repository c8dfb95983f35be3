/*
 * Turns a brother's current job into the short line the player reads over him. doing_text tries
 * the cases in order and stops at the first that fits: no brother, no job, a stroll, a duty of the
 * day, a finished wall still stood upon, and last the job's name with a cell. needs_text is
 * separate and only prints three levels.
 */
#include "colony/brother_status.h"

#include "colony/ai.h"
#include "colony/colony_log.h"
#include "colony/job_clear_site.h"
#include "colony/jobs.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

namespace {

// Who stands on the site of a wall whose work is done, but him.
std::string waited_for(const Actor& worker, const JobClearSite& job) {
  std::string names;
  // While effort is left the wall waits for nobody, and without a map there is no cell to look at;
  // the empty string sends doing_text on to the plain job line.
  if (job.work > 0 || worker.gamemap == nullptr) {
    return names;
  }
  for (const Entity* here : worker.gamemap->get_entities_at_location(job.site.x, job.site.y)) {
    if (here->is_actor() && here != &worker) {
      names += names.empty() ? "" : ", ";
      names += here->name;
    }
  }
  return names;
}

// The room each duty of the day is done in.
RoomType room_of(Duty duty) {
  switch (duty) {
    case Duty::PRAY:
      return RoomType::QUIRE;
    case Duty::EAT:
      return RoomType::REFECTORY;
    case Duty::SLEEP:
      return RoomType::DORMITORY;
    case Duty::FARM:
      break;
  }
  return RoomType::FARM;
}

}  // namespace

std::string doing_text(const Actor& actor) {
  const Brother* brother = brother_of(actor);
  if (brother == nullptr) {
    return "";
  }
  const BaseJob* job = brother->current_job.get();
  if (job == nullptr) {
    return "Idle";
  }
  if (job->name == IDLE_JOB_NAME) {
    return "Strolling in the Cloister";
  }
  if (job->duty) {
    return job->name + " in the " + Room::get_room_name(room_of(*job->duty));
  }
  if (const auto* wall = dynamic_cast<const JobClearSite*>(job)) {
    if (const std::string names = waited_for(actor, *wall); !names.empty()) {
      return "waiting for " + names + " to step off";
    }
  }
  // An ordered job is named by its order's first cell, not by where the brother works: a wall on
  // (41, 29) built from (40, 29) reads "at (41, 29)". Without an order the first place is used, so
  // locations must not be empty.
  const Point at = job->order ? job->order->cells.at(0) : job->locations.front();
  return job->name + " at " + cell_name(at);
}

std::string needs_text(const Animal& animal) {
  return "Hunger " + std::to_string(animal.hunger()) + " Thirst " +
         std::to_string(animal.thirst()) + " Energy " + std::to_string(animal.energy());
}

}  // namespace veskarod
