/*
 * Builds, copies, spawns and moves the things that stand on a map. Spawning copies a prototype,
 * positions the copy, lets its class adjust it, and only then passes it to a map or to the caller.
 * A copy starts with no map and gets its own clones of the source's behaviours. Moving writes the
 * new coordinates first and then tells the cell index, if the entity has one, where it stood
 * before.
 */
#include "world/entity.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/plan_phase.h"
#include "platform/random_source.h"
#include "world/cell_index.h"
#include "world/game_map.h"
#include "world/on_touch.h"
// An actor's copy clones its behaviour, which belongs to the colony, and an
// actor tells its behaviour when it comes into play and leaves it: the one
// place where an entity reaches up into it.
#include "colony/ai.h"

namespace veskarod {

Entity::Entity(EntityArgs args)
    : id(args.basics.id),
      x(args.basics.x),
      y(args.basics.y),
      char_(args.basics.char_),
      bg_colour(args.basics.bg_colour),
      fg_colour(args.basics.fg_colour),
      colours_bg(args.basics.colours_bg),
      name(std::move(args.basics.name)),
      blocks_movement(args.blocks_movement),
      render_order(args.render_order),
      weight(args.basics.weight),
      gamemap(args.gamemap) {
  // Runs after the fields above are set, because each kind receives this entity; the parts of a
  // derived class do not exist yet.
  for (const auto& kind : args.basics.physical_properties) {
    physical_properties.push_back(kind(*this));
  }
}

Entity::Entity(const Entity& other)
    : id(other.id),
      x(other.x),
      y(other.y),
      char_(other.char_),
      bg_colour(other.bg_colour),
      fg_colour(other.fg_colour),
      colours_bg(other.colours_bg),
      name(other.name),
      blocks_movement(other.blocks_movement),
      render_order(other.render_order),
      weight(other.weight),
      gamemap(nullptr) {
  for (const auto& property : other.physical_properties) {
    physical_properties.push_back(property->clone_for(*this));
  }
}

Entity::~Entity() = default;

// Going through as_const selects the const overload; without it this function would call itself
// forever.
BaseTouch* Entity::touch_behaviour() {
  // The touch is the entity's own part, and the entity is not const here.
  return const_cast<BaseTouch*>(std::as_const(*this).touch_behaviour());
}

std::unique_ptr<Entity> Entity::copy() const { return std::unique_ptr<Entity>(new Entity(*this)); }

Entity& Entity::spawn(GameMap& map, int at_x, int at_y) const {
  auto spawned = copy();
  // Written directly, before add_entity, so the map first meets the copy at its final position.
  spawned->x = at_x;
  spawned->y = at_y;
  spawned->on_spawned_copy();
  return map.add_entity(std::move(spawned));
}

// Takes the same steps as spawn but joins no map: the caller owns the result.
std::unique_ptr<Entity> Entity::spawn_in_room(int at_x, int at_y) const {
  auto spawned = copy();
  spawned->x = at_x;
  spawned->y = at_y;
  spawned->on_spawned_copy();
  return spawned;
}

void Entity::move(int dx, int dy) {
  plan_phase::check("a move");
  // Saved before either coordinate changes, since the index still lists the entity under this
  // cell.
  const Point from{x, y};
  x = x + dx;
  y = y + dy;
  if (cell_index_ != nullptr) {
    cell_index_->relocate(*this, from);
  }
}

void Entity::place(int at_x, int at_y, GameMap* map) {
  plan_phase::check("a placement");
  // A handover is skipped when no map is given, or when the entity already names this map and is
  // among its entities. It happens at the old position; cell_index_ is read only afterwards,
  // further down.
  if (map != nullptr && !(map == gamemap && map->entities().contains(*this))) {
    if (gamemap == nullptr || !gamemap->entity_holder.hand_over(*this, map->entity_holder)) {
      throw std::logic_error("place: " + name +
                             " is held by no map; a new entity joins one through add_entity");
    }
    gamemap = map;
  }
  const Point from{x, y};
  x = at_x;
  y = at_y;
  if (cell_index_ != nullptr) {
    cell_index_->relocate(*this, from);
  }
}

void Entity::on_play(GameMap*) {}

void Entity::update() {
  for (auto& property : physical_properties) {
    property->perform();
  }
}

Actor::Actor(ActorArgs args)
    : Entity(EntityArgs{.basics = std::move(args.basics),
                        .blocks_movement = false,
                        .render_order = RenderOrder::ACTOR}),
      animal(args.animal) {
  // The component arrives by value from the arguments and must be bound to this actor.
  animal.entity = this;
}

// Takes a non-const source, unlike the overload below, and is the one that carries behaviour and
// schedule over.
Actor::Actor(Actor& other)
    : Entity(other),
      animal(other.animal),
      ai(other.ai ? other.ai->clone_for(*this) : nullptr),
      schedule(other.schedule) {
  animal.entity = this;
}

// Accepts only a source with no behaviour and an empty job list, so nothing is dropped silently.
Actor::Actor(const Actor& prototype) : Entity(prototype), animal(prototype.animal) {
  if (prototype.ai != nullptr || !prototype.schedule.jobs.empty()) {
    throw std::logic_error("a read-only actor's behaviour and schedule cannot be copied");
  }
  animal.entity = this;
}

std::unique_ptr<Actor> Actor::copy_of(const Actor& prototype) {
  return std::unique_ptr<Actor>(new Actor(prototype));
}

Actor::~Actor() = default;

void Actor::on_play(GameMap* map) {
  if (ai) {
    ai->on_play(map);
  }
}

// In a const method *this is const, which selects the constructor that throws for an actor with
// behaviour or jobs; writable_copy reaches the other one.
std::unique_ptr<Entity> Actor::copy() const { return std::unique_ptr<Entity>(new Actor(*this)); }

std::unique_ptr<Entity> Actor::writable_copy() { return std::unique_ptr<Entity>(new Actor(*this)); }

Prop::Prop(PropArgs args)
    : Entity(EntityArgs{.basics = std::move(args.basics),
                        .blocks_movement = args.blocks_movement,
                        .render_order = RenderOrder::PROP}) {}

std::unique_ptr<Entity> Prop::copy() const { return std::unique_ptr<Entity>(new Prop(*this)); }

void Prop::on_spawned_copy() {
  if (!colours_bg) {
    return;
  }
  // Each channel drops by 30 but not below 0: {17, 41, 6} gives {0, 11, 0}.
  const Colour target{std::max(bg_colour.r - 30, 0), std::max(bg_colour.g - 30, 0),
                      std::max(bg_colour.b - 30, 0)};
  const double draw = random_source::uniform();
  // The draw is raised to at least 0.4, so a channel of 41 with target 11 becomes 29 or darker.
  bg_colour = colour_lerp(bg_colour, target, std::max(0.4, draw));
}

Touchable::Touchable(TouchableArgs args)
    : Prop(PropArgs{.basics = std::move(args.basics), .blocks_movement = args.blocks_movement}),
      on_touch(std::move(args.on_touch)) {
  // The copy constructor dereferences on_touch unchecked and relies on this refusal.
  if (!on_touch) {
    throw std::invalid_argument("a touchable needs a touch behaviour");
  }
}

Touchable::Touchable(const Touchable& other) : Prop(other), on_touch(other.on_touch->clone()) {}

Touchable::~Touchable() = default;

std::unique_ptr<Entity> Touchable::copy() const {
  return std::unique_ptr<Entity>(new Touchable(*this));
}

}  // namespace veskarod
