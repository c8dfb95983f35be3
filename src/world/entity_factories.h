#pragma once

#include <vector>

#include "world/entity.h"

// The prototypes every entity in play is copied from. They are built once,
// never stand on a map and are never changed.
namespace veskarod::entity_factories {

extern const Actor player;
extern const Touchable clue_giver_1;
extern const Touchable clue_giver_2;
extern const Touchable clue_giver_3;
extern const Touchable clue_giver_4;
extern const Touchable clue_giver_5;
extern const Touchable artefact_1;
extern const Touchable artefact_2;
extern const Touchable artefact_3;
extern const Touchable artefact_4;
extern const Touchable artefact_5;
extern const Prop wall;
extern const Prop stone_floor;
extern const Prop cloister_grass;
extern const Prop pending_job;
extern const Prop door;
extern const Prop stone_pillar;

// What the prop placement menu offers, in menu order.
extern const std::vector<const Prop*> placeable_props;

}  // namespace veskarod::entity_factories
