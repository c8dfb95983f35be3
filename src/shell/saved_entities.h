#pragma once

#include <memory>

#include "shell/colony_save.h"

namespace veskarod {

class BaseJob;
class Engine;
class Entity;
class EntityHolder;
class Room;

// The parts of a save that are entities and jobs, read and made again.

colony_save::Job capture_job(const BaseJob& job);
// The job as saved, with the hooks its order's kind gives it. Throws
// SaveRefused for a job that does not fit the engine's map or its order.
std::unique_ptr<BaseJob> make_saved_job(Engine& engine, const colony_save::Job& saved);

colony_save::Entity capture_entity(const Engine& engine, const Entity& entity);
// Spawns the saved entity into the map's own set, or into `room`'s where one
// is given. Throws SaveRefused for an unknown prototype, the player, or a
// cell off the map.
void spawn_saved(Engine& engine, const colony_save::Entity& saved, Room* room = nullptr);

}  // namespace veskarod
