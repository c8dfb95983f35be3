#include "world/entity_holder.h"

#include <algorithm>

#include "world/entity.h"

namespace veskarod {

EntityHolder::EntityHolder() = default;
EntityHolder::EntityHolder(EntityHolder&&) noexcept = default;
EntityHolder& EntityHolder::operator=(EntityHolder&&) noexcept = default;
EntityHolder::~EntityHolder() = default;

Entity& EntityHolder::add(std::unique_ptr<Entity> entity) {
  Entity& added = *entity;
  if (!contains(added)) {
    entities_.push_back(std::move(entity));
  }
  return added;
}

bool EntityHolder::contains(const Entity& entity) const {
  return std::any_of(entities_.begin(), entities_.end(),
                     [&](const auto& held) { return held.get() == &entity; });
}

std::unique_ptr<Entity> EntityHolder::release(const Entity& entity) {
  const auto found = std::find_if(entities_.begin(), entities_.end(),
                                  [&](const auto& held) { return held.get() == &entity; });
  if (found == entities_.end()) {
    return nullptr;
  }
  std::unique_ptr<Entity> released = std::move(std::experimental::get_underlying(*found));
  entities_.erase(found);
  return released;
}

void EntityHolder::remove_entity(const Entity& entity) { release(entity); }

template <typename Self>
auto EntityHolder::blocking_at(Self& self, int x, int y) {
  for (auto& entity : self.entities_) {
    if (entity->blocks_movement && entity->x == x && entity->y == y) {
      return entity.get();
    }
  }
  return decltype(self.entities_.front().get()){nullptr};
}

template <typename Self>
auto EntityHolder::entities_at(Self& self, int x, int y) {
  std::vector<decltype(self.entities_.front().get())> found;
  for (auto& entity : self.entities_) {
    if (entity->x == x && entity->y == y) {
      found.push_back(entity.get());
    }
  }
  return found;
}

Entity* EntityHolder::get_blocking_entity_at_location(int location_x, int location_y) {
  return blocking_at(*this, location_x, location_y);
}
const Entity* EntityHolder::get_blocking_entity_at_location(int location_x, int location_y) const {
  return blocking_at(*this, location_x, location_y);
}
std::vector<Entity*> EntityHolder::get_entities_at_location(int x, int y) {
  return entities_at(*this, x, y);
}
std::vector<const Entity*> EntityHolder::get_entities_at_location(int x, int y) const {
  return entities_at(*this, x, y);
}
std::vector<std::vector<Entity*>> EntityHolder::get_surrounding_entities(
    Point position, Neighbourhood neighbourhood) {
  return entities_around(*this, position, neighbourhood);
}
std::vector<std::vector<const Entity*>> EntityHolder::get_surrounding_entities(
    Point position, Neighbourhood neighbourhood) const {
  return entities_around(*this, position, neighbourhood);
}

}  // namespace veskarod
