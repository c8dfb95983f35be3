#pragma once

#include <functional>
#include <memory>

#include "world/action.h"
#include "world/components/base_component.h"

namespace veskarod {

// A per-tick behaviour of an entity: each tick performs it once.
class PhysicalProperty : public Action, public BaseComponent {
 public:
  explicit PhysicalProperty(Entity* owner) : Action(owner), BaseComponent(owner) {}

  // The same behaviour, bound to another entity (used when entities are copied).
  virtual std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const = 0;
};

// A kind of physical property: makes one component bound to the given entity.
using PhysicalPropertyKind = std::function<std::unique_ptr<PhysicalProperty>(Entity&)>;

}  // namespace veskarod
