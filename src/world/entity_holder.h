#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/propagate_const.h"
#include "world/utility.h"

namespace veskarod {

class Entity;

// A set of entities that it owns. The order of the set means nothing. A const
// holder hands out only const entities.
class EntityHolder {
 public:
  using Slot = propagate_const<std::unique_ptr<Entity>>;

  EntityHolder();
  EntityHolder(EntityHolder&&) noexcept;
  EntityHolder& operator=(EntityHolder&&) noexcept;
  ~EntityHolder();

  Entity& add(std::unique_ptr<Entity> entity);
  bool contains(const Entity& entity) const;
  // Hands the entity back to the caller; empty when it is not held here.
  std::unique_ptr<Entity> release(const Entity& entity);
  void remove_entity(const Entity& entity);

  Entity* get_blocking_entity_at_location(int location_x, int location_y);
  const Entity* get_blocking_entity_at_location(int location_x, int location_y) const;
  std::vector<Entity*> get_entities_at_location(int x, int y);
  std::vector<const Entity*> get_entities_at_location(int x, int y) const;
  std::vector<std::vector<Entity*>> get_surrounding_entities(Point position,
                                                             Neighbourhood neighbourhood);
  std::vector<std::vector<const Entity*>> get_surrounding_entities(
      Point position, Neighbourhood neighbourhood) const;

  // The entities in the set's order; the set itself changes only through
  // add and release.
  std::span<Slot> entities() { return entities_; }
  std::span<const Slot> entities() const { return entities_; }
  std::size_t size() const { return entities_.size(); }

 private:
  // The queries, const or not as the holder.
  template <typename Self>
  static auto blocking_at(Self& self, int x, int y);
  template <typename Self>
  static auto entities_at(Self& self, int x, int y);

  std::vector<Slot> entities_;
};

// One list a neighbour of `position`, in the neighbourhood's order: what
// `place.get_entities_at_location` gives there (empty where nothing stands).
// Serves a holder and the map alike, const or not: through a const place the
// entities are const too.
template <typename Place>
auto entities_around(Place& place, Point position, Neighbourhood neighbourhood) {
  std::vector<decltype(place.get_entities_at_location(0, 0))> around;
  for (const Point p : neighbours_of(position, neighbourhood)) {
    around.push_back(place.get_entities_at_location(p.x, p.y));
  }
  return around;
}

}  // namespace veskarod
