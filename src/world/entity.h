#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/propagate_const.h"
#include "world/colours.h"
#include "world/components/animal.h"
#include "world/components/physical_property.h"
#include "world/coordinate.h"
#include "world/render_order.h"
#include "world/schedule.h"

namespace veskarod {

class BaseAI;
class BaseTouch;
class CellIndex;
class GameMap;

enum class EntityID {
  NONE = -1,
  WALL = 0,
  FLOOR = 1,
  PENDING_JOB = 2,
  DOOR = 3,
  FIELD = 4,
  CLUE_GIVER = 5
};

// What every kind of entity is made with, given by name; each kind's own
// arguments hold it as `basics`.
struct EntityBasics {
  EntityID id = EntityID::NONE;
  int x = 0;
  int y = 0;
  std::int32_t char_ = '?';
  Colour bg_colour = WHITE;
  Colour fg_colour = WHITE;
  bool colours_bg = false;
  int weight = 0;
  std::string name = "<unnamed>";
  std::vector<PhysicalPropertyKind> physical_properties{};
};

// Entity's arguments: the basics, the map it belongs to, and the two fields
// that Actor and Prop fix for themselves.
struct EntityArgs {
  EntityBasics basics{};
  GameMap* gamemap = nullptr;
  bool blocks_movement = false;
  RenderOrder render_order = RenderOrder::CORPSE;
};

// A thing standing on a map cell. Entities are copied from prototypes; a copy
// owns its own components.
class Entity {
 public:
  // A map given here is only referred to; the entity joins the map's set when
  // it is handed to GameMap::add_entity, which then owns it.
  explicit Entity(EntityArgs args);
  virtual ~Entity();
  Entity& operator=(const Entity&) = delete;

  // A complete, independent copy that belongs to no map: components and
  // touch behaviour come along, each bound to the copy. Only a writable
  // entity can be cloned: the copy is writable, and so is what it shares
  // with the original (the actions of its jobs' hooks), which whatever holds
  // the world read-only (the tick's plan phase) must not get at.
  std::unique_ptr<Entity> clone() { return writable_copy(); }

  // A copy standing at (x, y) that belongs to `gamemap` and joins its own set.
  Entity& spawn(GameMap& gamemap, int x, int y) const;
  // A copy standing at (x, y) that belongs to no map; the caller holds it.
  std::unique_ptr<Entity> spawn_in_room(int x, int y) const;

  // Every change of position goes through move, place or spawning, so that
  // the index of the cells where entities stand stays exact.
  void move(int dx, int dy);
  // Sets the position. With a map, the entity ends in that map's own set:
  // from the set of the map it belongs to, or from among those taken off
  // that map in this tick, which brings it back into play. Throws
  // std::logic_error, changing nothing, for an entity that no map holds (one
  // held by a room, or named a map but never added to it): its owner is
  // elsewhere, so it joins a map through GameMap::add_entity instead.
  void place(int x, int y, GameMap* map = nullptr);
  virtual void update();
  // Told as the entity joins a map's own set, with the map, and as it leaves
  // it, with none: while it is in that set it is in play there.
  virtual void on_play(GameMap* map);
  bool is_type(EntityID kind) const { return id == kind; }

  virtual bool is_actor() const { return false; }
  virtual bool is_prop() const { return false; }
  // Living actors only; see Actor.
  virtual bool is_alive() const { return false; }
  // The touch behaviour, for entities that have one; a const entity's is const.
  BaseTouch* touch_behaviour();
  virtual const BaseTouch* touch_behaviour() const { return nullptr; }

  EntityID id;
  // Written only through move, place and spawning.
  Coordinate x;
  Coordinate y;
  std::int32_t char_;
  Colour bg_colour;
  Colour fg_colour;
  bool colours_bg;
  std::string name;
  bool blocks_movement;
  RenderOrder render_order;
  int weight;
  // Const with the entity, as are its parts: a const entity reaches a const world.
  propagate_const<GameMap*> gamemap;
  std::vector<propagate_const<std::unique_ptr<PhysicalProperty>>> physical_properties;

 protected:
  // A copy belongs to no map, whatever the original's: whoever makes it puts
  // it on one (spawn, GameMap::add_entity), and a copy made from a read-only
  // entity cannot write through the original's map.
  Entity(const Entity& other);
  // A copy of the entity's own kind, for spawning a prototype.
  virtual std::unique_ptr<Entity> copy() const;
  // A copy of the entity's own kind, for clone: what a writable entity
  // shares with its copy may be writable.
  virtual std::unique_ptr<Entity> writable_copy() { return copy(); }
  // Lets a kind of entity adjust a fresh copy made by spawning.
  virtual void on_spawned_copy() {}

 private:
  friend class CellIndex;
  // The index that lists the entity while a holder with one holds it; a
  // copy starts unlisted.
  propagate_const<CellIndex*> cell_index_ = nullptr;
};

// Actor's arguments; it takes neither blocks_movement nor render_order, as
// both are fixed for actors, and needs an animal.
struct ActorArgs {
  EntityBasics basics{};
  Animal animal;
};

// A creature. Always drawn as an actor and never blocks movement.
class Actor : public Entity {
 public:
  explicit Actor(ActorArgs args);
  // Like every copy, belongs to no map. The behaviour and the schedule come
  // along, cloned, so only a writable actor is copied this way.
  Actor(Actor& other);
  ~Actor() override;

  // A copy of `prototype`, which belongs to no map: this is how the player is
  // made before the map exists. A prototype has neither behaviour nor
  // schedule; throws std::logic_error for an actor that has either, as a
  // read-only actor's cannot be copied.
  static std::unique_ptr<Actor> copy_of(const Actor& prototype);

  bool is_actor() const override { return true; }
  // An actor is alive while it has a behaviour.
  bool is_alive() const override { return ai != nullptr; }
  // The work the actor puts into a job per update.
  int get_effort() const { return 1; }
  // Tells the behaviour, if any, too.
  void on_play(GameMap* map) override;

  Animal animal;
  propagate_const<std::unique_ptr<BaseAI>> ai;
  // The actor's own jobs, done before any of the shared queue.
  Schedule schedule;

 protected:
  std::unique_ptr<Entity> copy() const override;
  std::unique_ptr<Entity> writable_copy() override;

 private:
  // A copy of the body of a read-only actor: see copy_of.
  Actor(const Actor& prototype);
};

// Prop's arguments; its render order is fixed.
struct PropArgs {
  EntityBasics basics{};
  bool blocks_movement = false;
};

// A thing that is built or placed. Spawned copies that colour their cell get a
// slightly darker, random shade of the prototype's background.
class Prop : public Entity {
 public:
  explicit Prop(PropArgs args);

  bool is_prop() const override { return true; }

 protected:
  Prop(const Prop& other) = default;
  std::unique_ptr<Entity> copy() const override;
  void on_spawned_copy() override;
};

// Touchable's arguments: a prop's, blocking by default, and the touch
// behaviour it needs.
struct TouchableArgs {
  EntityBasics basics{};
  bool blocks_movement = true;
  std::unique_ptr<BaseTouch> on_touch;
};

// A prop that reacts when bumped into.
class Touchable : public Prop {
 public:
  explicit Touchable(TouchableArgs args);
  Touchable(const Touchable& other);
  ~Touchable() override;

  using Entity::touch_behaviour;
  const BaseTouch* touch_behaviour() const override { return on_touch.get(); }

  propagate_const<std::unique_ptr<BaseTouch>> on_touch;

 protected:
  std::unique_ptr<Entity> copy() const override;
};

}  // namespace veskarod
