#pragma once

namespace veskarod {

class Engine;
class Entity;

// The engine of the map `entity` stands on: the one path from anything in the
// world to the engine. Throws std::logic_error for an entity on no map.
Engine& engine_of(const Entity& entity);

// Something tied to an entity that reaches the engine through it: the entity's
// map, then that map's engine. Actions and components share this base
// virtually, so an action that is also a component has a single entity. Each
// derived class stores the entity in its constructor body: a virtual base is
// only ever initialised by the most derived class.
class EntityBound {
 public:
  virtual ~EntityBound() = default;

  // The engine of the map the entity stands on. The entity must be on a map.
  Engine& engine() const;

  Entity* entity = nullptr;

 protected:
  EntityBound() = default;
  EntityBound(const EntityBound&) = default;
  EntityBound& operator=(const EntityBound&) = default;
};

}  // namespace veskarod
