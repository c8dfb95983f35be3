#include "world/entity_holder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/plan_phase.h"
#include "world/entity.h"

namespace veskarod {

namespace {
// The place of `entity` among `owners`, or their end.
template <typename Owners>
auto find_owner(Owners& owners, const Entity& entity) {
  return std::find_if(owners.begin(), owners.end(),
                      [&](const auto& held) { return held.get() == &entity; });
}
}  // namespace

EntityHolder::EntityHolder() = default;
EntityHolder::~EntityHolder() = default;

Entity& EntityHolder::add(std::unique_ptr<Entity> entity) {
  if (!entity) {
    throw std::invalid_argument("a holder cannot take an empty entity");
  }
  plan_phase::check("an entity joining a set");
  Entity& added = *entity;
  entities_.push_back(std::move(entity));
  return added;
}

bool EntityHolder::contains(const Entity& entity) const {
  return find_owner(entities_, entity) != entities_.end();
}

bool EntityHolder::remove_entity(const Entity& entity) {
  plan_phase::check("an entity leaving a set");
  const auto found = find_owner(entities_, entity);
  if (found == entities_.end()) {
    return false;
  }
  removed_.push_back(std::move(underlying(*found)));
  entities_.erase(found);
  return true;
}

bool EntityHolder::is_removed(const Entity& entity) const {
  return find_owner(removed_, entity) != removed_.end();
}

bool EntityHolder::hand_over(const Entity& entity, EntityHolder& destination) {
  plan_phase::check("an entity changing hands");
  std::unique_ptr<Entity> moving;
  if (const auto held = find_owner(entities_, entity); held != entities_.end()) {
    if (&destination == this) {
      return true;
    }
    moving = std::move(underlying(*held));
    entities_.erase(held);
  } else if (const auto removed = find_owner(removed_, entity); removed != removed_.end()) {
    moving = std::move(*removed);
    removed_.erase(removed);
  } else {
    return false;
  }
  destination.entities_.push_back(std::move(moving));
  return true;
}

void EntityHolder::destroy_removed() { removed_.clear(); }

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
