/*
 * Owns entities in a vector and keeps two things in step with it: the optional cell index and each
 * entity's knowledge of being in play. An entity is listed after it is appended and unlisted
 * before it is taken out, so both are told while the set still holds it. remove_entity moves the
 * owner to a second vector, from which hand_over can fetch it until destroy_removed. The location
 * queries ask the index if there is one and walk the set otherwise.
 */
#include "world/entity_holder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/plan_phase.h"
#include "world/cell_index.h"
#include "world/entity.h"

namespace veskarod {

namespace {
// The place of `entity` among `owners`, or their end.
template <typename Owners>
auto find_owner(Owners& owners, const Entity& entity) {
  // Matches by address, so two copies of one prototype are never confused.
  return std::find_if(owners.begin(), owners.end(),
                      [&](const auto& held) { return held.get() == &entity; });
}
}  // namespace

EntityHolder::EntityHolder() = default;
EntityHolder::~EntityHolder() = default;

void EntityHolder::index_into(CellIndex& index, int rank) {
  if (index_ != nullptr) {
    throw std::logic_error("a holder is listed on one cell index");
  }
  index_ = &index;
  rank_ = rank;
  // Entities already held are numbered in the set's order: three of them take 0, 1 and 2, and the
  // next to join takes 3.
  for (auto& entity : entities_) {
    index_->enter(*entity, rank_, next_order_++);
  }
}

void EntityHolder::hold_play_of(GameMap& map) {
  // An entity that joined earlier would have missed its on_play call, so the set must still be
  // empty.
  if (!entities_.empty() || play_map_ != nullptr) {
    throw std::logic_error("a map's own set is chosen once, before anything joins it");
  }
  play_map_ = &map;
}

void EntityHolder::list(Entity& entity) {
  // Numbers are not reused when an entity leaves, so a later one gets a higher number than those
  // already there, just as it stands behind them in the vector.
  if (index_ != nullptr) {
    index_->enter(entity, rank_, next_order_++);
  }
  if (play_map_ != nullptr) {
    entity.on_play(play_map_.get());
  }
}

void EntityHolder::unlist(Entity& entity) {
  if (index_ != nullptr) {
    index_->leave(entity);
  }
  if (play_map_ != nullptr) {
    entity.on_play(nullptr);
  }
}

Entity& EntityHolder::add(std::unique_ptr<Entity> entity) {
  if (!entity) {
    throw std::invalid_argument("a holder cannot take an empty entity");
  }
  plan_phase::check("an entity joining a set");
  // Taken now, as `entity` is empty after the move; the object itself stays where it is.
  Entity& added = *entity;
  entities_.push_back(std::move(entity));
  list(added);
  return added;
}

bool EntityHolder::contains(const Entity& entity) const {
  if (index_ != nullptr) {
    // The index finds it on its cell, where the set would be walked.
    return index_->holder_of(entity) == rank_;
  }
  return find_owner(entities_, entity) != entities_.end();
}

bool EntityHolder::remove_entity(const Entity& entity) {
  plan_phase::check("an entity leaving a set");
  if (!contains(entity)) {
    return false;
  }
  const auto found = find_owner(entities_, entity);
  unlist(**found);
  // Only the owner moves, so references to the entity stay good until destroy_removed; its gamemap
  // is left as it was.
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
    // Nothing to do if it is held here already. An entity removed earlier takes the branch below
    // instead and rejoins this set at the end.
    if (&destination == this) {
      return true;
    }
    unlist(**held);
    moving = std::move(underlying(*held));
    entities_.erase(held);
  } else if (const auto removed = find_owner(removed_, entity); removed != removed_.end()) {
    // No unlist here: remove_entity has done it.
    moving = std::move(*removed);
    removed_.erase(removed);
  } else {
    return false;
  }
  Entity& arriving = *moving;
  destination.entities_.push_back(std::move(moving));
  destination.list(arriving);
  return true;
}

void EntityHolder::destroy_removed() { removed_.clear(); }

template <typename Self>
auto EntityHolder::blocking_at(Self& self, int x, int y) {
  using Found = decltype(self.entities_.front().get());
  if (self.index_ != nullptr) {
    Found found = nullptr;
    self.index_->find_at(x, y, [&](const CellIndex::Entry& entry) {
      // Entries of other holders on the same cell are passed over by rank; returning true ends the
      // search at the first match.
      if (entry.holder == self.rank_ && entry.entity->blocks_movement) {
        found = entry.entity;
      }
      return found != nullptr;
    });
    return found;
  }
  for (auto& entity : self.entities_) {
    if (entity->blocks_movement && entity->x == x && entity->y == y) {
      return entity.get();
    }
  }
  return Found{nullptr};
}

template <typename Self>
auto EntityHolder::entities_at(Self& self, int x, int y) {
  std::vector<decltype(self.entities_.front().get())> found;
  if (self.index_ != nullptr) {
    self.index_->find_at(x, y, [&](const CellIndex::Entry& entry) {
      if (entry.holder == self.rank_) {
        found.push_back(entry.entity);
      }
      return false;
    });
    return found;
  }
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
