#include "entity_bound.h"

#include <stdexcept>

#include "engine.h"
#include "entity.h"
#include "game_map.h"

namespace veskarod {

Engine& EntityBound::engine() const {
  if (entity == nullptr || entity->gamemap == nullptr || entity->gamemap->engine == nullptr) {
    throw std::logic_error("an entity that is on no map has no engine");
  }
  return *entity->gamemap->engine;
}

}  // namespace veskarod
