#pragma once

#include <stdexcept>

#include "world/entity_bound.h"

namespace veskarod {

class Entity;

// Thrown by operations that a concrete class must provide.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A command that changes the world: built with the acting entity, performed
// once, dropped. Touch behaviours, components and worker behaviours are
// actions too; the concrete commands of play live in actions/.
class Action : public virtual EntityBound {
 public:
  explicit Action(Entity* acting) { entity = acting; }
  // Does what the command stands for; the base has nothing to do and throws.
  virtual void perform();
};

}  // namespace veskarod
