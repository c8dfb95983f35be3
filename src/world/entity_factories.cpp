/*
 * Builds the constant prototypes that spawning copies from. Two helpers make the touchable ones,
 * and what one helper returns differs only in the poster it was given; the rest are written out in
 * place. None is given a position, since a spawned copy gets its own. The objects are built in the
 * order they stand here.
 */
#include "world/entity_factories.h"

#include <string>

#include "world/on_touch.h"

namespace veskarod::entity_factories {

namespace {
// Each call makes a new OnTouchPoster that the Touchable owns, so no two prototypes share one.
// blocks_movement is not given and takes the default of TouchableArgs, true.
Touchable clue_giver(const std::string& poster) {
  return Touchable({.basics = {.id = EntityID::CLUE_GIVER,
                               .char_ = '!',
                               .bg_colour = GREY,
                               .fg_colour = {255, 0, 0},
                               .colours_bg = true,
                               .weight = 1,
                               .name = "Clue Giver"},
                    .on_touch = std::make_unique<OnTouchPoster>(poster)});
}

// Looks like the cell GameMap::dig_up_tile leaves where it makes a find: '*' is 42, the artefact
// glyph there, and both colours are the same.
Touchable artefact(const std::string& poster) {
  return Touchable({.basics = {.id = EntityID::CLUE_GIVER,
                               .char_ = '*',
                               .bg_colour = WET_MUD_BROWN,
                               .fg_colour = {77, 77, 77},
                               .colours_bg = true,
                               .weight = 1,
                               .name = "Clue Giver"},
                    .on_touch = std::make_unique<OnTouchPoster>(poster)});
}
}  // namespace

// Given no id, so it stays EntityID::NONE. ActorArgs has no place for a behaviour or a schedule,
// and Actor::copy_of throws for an actor with either.
const Actor player(
    {.basics = {.char_ = '@', .fg_colour = {255, 255, 255}, .weight = 80, .name = "Player"},
     .animal = Animal(30)});

const Touchable clue_giver_1 = clue_giver("clue1");
const Touchable clue_giver_2 = clue_giver("clue2");
const Touchable clue_giver_3 = clue_giver("clue3");
const Touchable clue_giver_4 = clue_giver("clue4");
const Touchable clue_giver_5 = clue_giver("clue5");
const Touchable artefact_1 = artefact("artefact1");
const Touchable artefact_2 = artefact("artefact2");
const Touchable artefact_3 = artefact("artefact3");
const Touchable artefact_4 = artefact("artefact4");
const Touchable artefact_5 = artefact("artefact5");

const Prop wall({.basics = {.id = EntityID::WALL,
                            .char_ = 0x2550,
                            .bg_colour = GREY,
                            .fg_colour = WALL_FG,
                            .colours_bg = true,
                            .weight = 500,
                            .name = "Wall"}});
const Prop stone_floor({.basics = {.id = EntityID::FLOOR,
                                   .char_ = ' ',
                                   .bg_colour = GREY,
                                   .fg_colour = WHITE,
                                   .colours_bg = true,
                                   .weight = 200,
                                   .name = "Stone Floor"},
                        .blocks_movement = false});
const Prop cloister_grass({.basics = {.id = EntityID::FLOOR,
                                      .char_ = ' ',
                                      .bg_colour = GRASS_GREEN,
                                      .fg_colour = DARK_GREEN,
                                      .colours_bg = false,
                                      .weight = 0,
                                      .name = "Cloister Grass"},
                           .blocks_movement = true});
// Does not block, yet GameMap::update finds it by its id and makes its cell dearer to cross: a
// walkable cell goes from 1 to 31.
const Prop pending_job({.basics = {.id = EntityID::PENDING_JOB,
                                   .char_ = '.',
                                   .fg_colour = WHITE,
                                   .weight = 0,
                                   .name = "Pending Job"},
                        .blocks_movement = false});
// colours_bg stays false, so GameMap::get_tile_bg_colour passes over the door and takes the colour
// of something else on the cell, or of the tile.
const Prop door({.basics = {.id = EntityID::DOOR,
                            .char_ = 0x2229,
                            .fg_colour = WALL_FG,
                            .weight = 80,
                            .name = "Door"},
                 .blocks_movement = false});
const Prop stone_pillar({.basics = {.id = EntityID::DOOR,
                                    .char_ = 'o',
                                    .bg_colour = GREY,
                                    .fg_colour = WALL_FG,
                                    .colours_bg = true,
                                    .weight = 80,
                                    .name = "Stone Pillar"},
                         .blocks_movement = false});

// Pointers to the prototypes themselves, not copies: what is picked here must be spawned before it
// can stand on a map.
const std::vector<const Prop*> placeable_props{&door, &stone_pillar};

}  // namespace veskarod::entity_factories
