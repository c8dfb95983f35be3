#pragma once

#include "platform/propagate_const.h"

namespace veskarod {

class Engine;
class Entity;

// The engine of the map `entity` stands on: the one path from anything in the
// world to the engine. Throws std::logic_error for an entity on no map. A
// const entity reaches only a const engine.
Engine& engine_of(Entity& entity);
const Engine& engine_of(const Entity& entity);

// Something tied to an entity that reaches the engine through it: the entity's
// map, then that map's engine. Actions and components share this base
// virtually, so an action that is also a component has a single entity. Each
// derived class stores the entity in its constructor body: a virtual base is
// only ever initialised by the most derived class.
class EntityBound {
 public:
  virtual ~EntityBound() = default;

  // The engine of the map the entity stands on. The entity must be on a map.
  // A const action or component reads the engine and changes nothing.
  Engine& engine();
  const Engine& engine() const;

  // Const with its holder: a const action or component reaches a const entity.
  propagate_const<Entity*> entity = nullptr;

 protected:
  EntityBound() = default;
  // A copy is bound to no entity, and an assignment keeps the entity it has:
  // whoever copies binds the copy, and a copy of a const original cannot
  // write through the original's entity.
  EntityBound(const EntityBound&) {}
  EntityBound& operator=(const EntityBound&) { return *this; }
};

}  // namespace veskarod
