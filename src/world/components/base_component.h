#pragma once

#include "world/entity_bound.h"

namespace veskarod {

// A part of an entity; reaches the engine through the entity's map.
class BaseComponent : public virtual EntityBound {
 public:
  explicit BaseComponent(Entity* owner) { entity = owner; }
};

}  // namespace veskarod
