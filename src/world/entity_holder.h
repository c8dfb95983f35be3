#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/propagate_const.h"
#include "world/utility.h"

namespace veskarod {

class CellIndex;
class Entity;
class GameMap;

// A set of entities that it owns. The order of the set means nothing. A const
// holder hands out only const entities. An entity taken out of the set is
// kept, out of play, until destroy_removed, which the map calls once its tick
// is over: nothing is destroyed under a turn that may still hold it. A
// holder of a map lists its entities on the map's cell index, so that what
// stands on a cell is found without walking the set.
class EntityHolder {
 public:
  using Slot = propagate_const<std::unique_ptr<Entity>>;

  EntityHolder();
  ~EntityHolder();
  // Entities leave a holder one by one, through remove_entity or hand_over,
  // never all at once by replacing it.
  EntityHolder(const EntityHolder&) = delete;
  EntityHolder& operator=(const EntityHolder&) = delete;

  // Lists the set's entities on `index` as the holder ranked `rank`, now and
  // from now on; the index must outlive the holder's use of it.
  void index_into(CellIndex& index, int rank);
  // Makes the holder, empty as yet, the own set of `map`: it tells each
  // entity as it joins the set and as it leaves it (Entity::on_play).
  void hold_play_of(GameMap& map);

  // Takes `entity`, which must not be empty, into the set.
  Entity& add(std::unique_ptr<Entity> entity);
  bool contains(const Entity& entity) const;
  // Takes the entity out of the set; it lives on until destroy_removed.
  // False, and nothing changes, when the set does not hold it.
  bool remove_entity(const Entity& entity);
  // Whether the entity was taken out of the set since the last destroy_removed.
  bool is_removed(const Entity& entity) const;
  // Moves the entity into `destination`'s set, from this set or from those
  // taken out of it; nothing is destroyed. False, and nothing changes, when
  // this holder has it in neither.
  bool hand_over(const Entity& entity, EntityHolder& destination);
  // Destroys the entities taken out of the set.
  void destroy_removed();

  Entity* get_blocking_entity_at_location(int location_x, int location_y);
  const Entity* get_blocking_entity_at_location(int location_x, int location_y) const;
  std::vector<Entity*> get_entities_at_location(int x, int y);
  std::vector<const Entity*> get_entities_at_location(int x, int y) const;
  std::vector<std::vector<Entity*>> get_surrounding_entities(Point position,
                                                             Neighbourhood neighbourhood);
  std::vector<std::vector<const Entity*>> get_surrounding_entities(
      Point position, Neighbourhood neighbourhood) const;

  // The entities in the set's order. A writable holder gives a list of its
  // own, so that what is done to the list leaves the set alone.
  std::vector<propagate_const<Entity*>> entities() { return pointers_to(entities_); }
  std::span<const Slot> entities() const { return entities_; }
  std::size_t size() const { return entities_.size(); }
  // The entity at `place` in the set's order, which must be below size(): for
  // a walk over a writable set that makes no list of its own.
  Entity& at(std::size_t place) { return *entities_[place]; }

 private:
  // The queries, const or not as the holder.
  template <typename Self>
  static auto blocking_at(Self& self, int x, int y);
  template <typename Self>
  static auto entities_at(Self& self, int x, int y);

  // Takes the entity, just appended to the set, onto the index, and into play
  // on the holder's map.
  void list(Entity& entity);
  // Takes the entity, about to leave the set, off the index and out of play.
  void unlist(Entity& entity);

  std::vector<Slot> entities_;
  // Taken out of the set, waiting for destroy_removed.
  std::vector<std::unique_ptr<Entity>> removed_;
  // The cell index and this holder's rank on it, and the order the next
  // entity to join takes; without an index the queries walk the set.
  propagate_const<CellIndex*> index_ = nullptr;
  int rank_ = 0;
  std::uint64_t next_order_ = 0;
  // The map whose own set this is, if any.
  propagate_const<GameMap*> play_map_ = nullptr;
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
