#include "world/entity_bound.h"

#include <stdexcept>

#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

Engine& engine_of(const Entity& entity) {
  if (entity.gamemap == nullptr || entity.gamemap->engine == nullptr) {
    throw std::logic_error("an entity that is on no map has no engine");
  }
  return *entity.gamemap->engine;
}

Engine& EntityBound::engine() const {
  if (entity == nullptr) {
    throw std::logic_error("an action or component bound to no entity has no engine");
  }
  return engine_of(*entity);
}

}  // namespace veskarod
