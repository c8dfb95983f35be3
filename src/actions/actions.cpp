#include "actions/actions.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/diagnostics.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"
#include "world/on_touch.h"

namespace veskarod {

namespace {
// The three movement checks, in order; the first failing one's line, if any.
enum class MoveCheck { OK, OUT_OF_BOUNDS, TILE_BLOCKED, ENTITY_BLOCKED };

MoveCheck check_move(const Entity& entity, Point dest) {
  const GameMap& map = *entity.gamemap;
  const bool in_bounds = map.engine->movement_bounds == MovementBounds::VIEW
                             ? map.in_rendered_map(dest.x, dest.y)
                             : map.in_bounds(dest.x, dest.y);
  if (!in_bounds) {
    return MoveCheck::OUT_OF_BOUNDS;
  }
  if (!map.tile(dest.x, dest.y).walkable) {
    return MoveCheck::TILE_BLOCKED;
  }
  if (map.get_blocking_entity_at_location(dest.x, dest.y) != nullptr) {
    return MoveCheck::ENTITY_BLOCKED;
  }
  return MoveCheck::OK;
}

// Moves the view with a step the checks have allowed: under the map's bounds
// the view follows the player alone.
void follow_step(Engine& owner, const Entity& mover, int dx, int dy) {
  if (owner.movement_bounds == MovementBounds::MAP && &mover != &owner.player()) {
    return;
  }
  owner.update_movement_cage(dx, dy);
}

// How hard one step of a mover of weight 1 wears the ground, per unit of the draw.
constexpr double WEAR_PER_WEIGHT = 0.0025;
}  // namespace

void EscapeAction::perform() { engine().request_quit(); }

Point ActionWithDirection::dest_xy() const { return {entity->x + dx, entity->y + dy}; }

Entity* ActionWithDirection::blocking_entity() {
  const Point dest = dest_xy();
  return entity->gamemap->get_blocking_entity_at_location(dest.x, dest.y);
}

void BumpAction::perform() {
  if (blocking_entity() != nullptr) {
    TouchAction(entity, dx, dy).perform();
  } else {
    MovementAction(entity, dx, dy).perform();
  }
}

void TouchAction::perform() {
  Entity* target = blocking_entity();
  if (target == nullptr) {
    return;
  }
  // A blocking entity without a touch behaviour simply does not react.
  if (BaseTouch* behaviour = target->touch_behaviour()) {
    behaviour->perform(*target);
  }
}

void MovementAction::perform() {
  const Point dest = dest_xy();
  switch (check_move(*entity, dest)) {
    case MoveCheck::OUT_OF_BOUNDS:
      print_diagnostic(entity->name + " is trying to move out of bounds!");
      return;
    case MoveCheck::TILE_BLOCKED:
      print_diagnostic(entity->name + "'s destination blocked by tile!");
      return;
    case MoveCheck::ENTITY_BLOCKED:
      print_diagnostic(entity->name + " destination blocked by an entity!");
      return;
    case MoveCheck::OK:
      break;
  }
  // The checks are made once a step: the view follows on their answer.
  follow_step(engine(), *entity, dx, dy);
  entity->move(dx, dy);

  tile_dt& ground = entity->gamemap->tile(dest.x, dest.y);
  if (ground.wearable) {
    const double r = random_source::uniform();
    ground.wear = std::max(0.0, ground.wear - entity->weight * (r * WEAR_PER_WEIGHT));
    ground.graphic.bg = to_rgb8(colour_lerp(DRY_MUD_BROWN, ground.original_bg, ground.wear));
  }
}

void MapRenderCageUpdateAction::perform() {
  if (check_move(*entity, dest_xy()) == MoveCheck::OK) {
    follow_step(engine(), *entity, dx, dy);
  }
}

void WaitAction::perform() {}

void DigAction::perform() { entity->gamemap->dig_up_tile(entity->x, entity->y); }

void DiscoverArtefactAction::perform() {
  Engine& owner = engine();
  const int found = ++owner.artefacts_discovered;
  DisplayPosterAction(entity, "artefact" + std::to_string(found)).perform();
  // There are five artefacts; later finds only raise the count.
  static const std::array<const Touchable*, 5> artefacts{
      &entity_factories::artefact_1, &entity_factories::artefact_2, &entity_factories::artefact_3,
      &entity_factories::artefact_4, &entity_factories::artefact_5};
  if (found >= 1 && found <= static_cast<int>(artefacts.size())) {
    artefacts[static_cast<std::size_t>(found - 1)]->spawn(*entity->gamemap, x, y);
  }
}

}  // namespace veskarod
