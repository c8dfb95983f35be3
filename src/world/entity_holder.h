#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "world/utility.h"

namespace veskarod {

class Entity;

// A set of entities that it owns. The order of the set means nothing.
class EntityHolder {
 public:
  EntityHolder();
  EntityHolder(EntityHolder&&) noexcept;
  EntityHolder& operator=(EntityHolder&&) noexcept;
  ~EntityHolder();

  Entity& add(std::unique_ptr<Entity> entity);
  bool contains(const Entity& entity) const;
  // Hands the entity back to the caller; empty when it is not held here.
  std::unique_ptr<Entity> release(const Entity& entity);
  void remove_entity(const Entity& entity);

  Entity* get_blocking_entity_at_location(int location_x, int location_y) const;
  std::vector<Entity*> get_entities_at_location(int x, int y) const;
  std::vector<std::vector<Entity*>> get_surrounding_entities(Point position,
                                                             Neighbourhood neighbourhood) const;

  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
  std::size_t size() const { return entities_.size(); }

 private:
  std::vector<std::unique_ptr<Entity>> entities_;
};

// One list a neighbour of `position`, in the neighbourhood's order: what
// `place.get_entities_at_location` gives there (empty where nothing stands).
// Serves a holder and the map alike.
template <typename Place>
std::vector<std::vector<Entity*>> entities_around(const Place& place, Point position,
                                                  Neighbourhood neighbourhood) {
  std::vector<std::vector<Entity*>> around;
  for (const Point p : neighbours_of(position, neighbourhood)) {
    around.push_back(place.get_entities_at_location(p.x, p.y));
  }
  return around;
}

}  // namespace veskarod
