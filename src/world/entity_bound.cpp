/*
 * Finds the engine for an entity, or for something bound to one, by way of the entity's map, and
 * throws std::logic_error at the first link that is missing.
 */
#include "world/entity_bound.h"

#include <stdexcept>

#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

namespace {
// Both engine_of: the same way, const or not.
template <typename E>
auto& engine_through(E& entity) {
  // The map is tested first, as its engine is read through it; a map made without an engine counts
  // as no map.
  if (entity.gamemap == nullptr || entity.gamemap->engine == nullptr) {
    throw std::logic_error("an entity that is on no map has no engine");
  }
  return *entity.gamemap->engine;
}

// Both EntityBound::engine.
template <typename B>
auto& engine_of_bound(B& bound) {
  if (bound.entity == nullptr) {
    throw std::logic_error("an action or component bound to no entity has no engine");
  }
  return engine_of(*bound.entity);
}
}  // namespace

Engine& engine_of(Entity& entity) { return engine_through(entity); }
const Engine& engine_of(const Entity& entity) { return engine_through(entity); }

Engine& EntityBound::engine() { return engine_of_bound(*this); }
const Engine& EntityBound::engine() const { return engine_of_bound(*this); }

}  // namespace veskarod
