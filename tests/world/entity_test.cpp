#include "world/entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "colony/jobs.h"
#include "common/world_fixture.h"
#include "platform/random_source.h"
#include "world/entity_factories.h"
#include "world/game_map.h"
#include "world/on_touch.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using entity_factories::artefact_1;
using entity_factories::clue_giver_1;
using entity_factories::door;

// Counts the ticks it sees; proves components are copied and rebound.
class TickCounter : public PhysicalProperty {
 public:
  explicit TickCounter(Entity* owner) : PhysicalProperty(owner) {}
  void perform() override { ++ticks; }
  std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const override {
    auto copy = std::make_unique<TickCounter>(&owner);
    copy->ticks = ticks;
    return copy;
  }
  int ticks = 0;
};

PhysicalPropertyKind tick_counter() {
  return [](Entity& owner) { return std::make_unique<TickCounter>(&owner); };
}

TEST(Entity, SpawnMakesIndependentCopiesAndLeavesThePrototype) {
  random_source::seed(1);
  GameMap map{nullptr, 10, 10};
  Entity& a = clue_giver_1.spawn(map, 1, 2);
  Entity& b = clue_giver_1.spawn(map, 3, 4);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.gamemap, &map);
  EXPECT_EQ((std::pair<int, int>{a.x, a.y}), (std::pair{1, 2}));
  EXPECT_EQ((std::pair<int, int>{b.x, b.y}), (std::pair{3, 4}));
  EXPECT_EQ((std::pair<int, int>{clue_giver_1.x, clue_giver_1.y}), (std::pair{0, 0}));
  EXPECT_EQ(clue_giver_1.bg_colour, GREY);
  EXPECT_EQ(clue_giver_1.gamemap, nullptr);
  // The touch behaviour belongs to each copy.
  EXPECT_NE(a.touch_behaviour(), clue_giver_1.touch_behaviour());
  EXPECT_NE(a.touch_behaviour(), b.touch_behaviour());
  EXPECT_EQ(map.entities().size(), 2u);
}

// A writable actor's copy clones its behaviour and schedule; a read-only one
// has neither to give, or its copy is refused: what a copy shares with the
// original (its jobs' hook actions) is never reached through a read-only one.
TEST(Actor, OnlyAWritableActorsBehaviourAndScheduleAreCopied) {
  GameMap map{nullptr, 5, 5};
  Actor& actor = static_cast<Actor&>(map.add_entity(Actor::copy_of(entity_factories::player)));
  actor.schedule.jobs.push_back(std::make_unique<BaseJob>(Point{1, 1}));
  const std::unique_ptr<Entity> clone = actor.clone();
  EXPECT_EQ(static_cast<const Actor&>(*clone).schedule.jobs.size(), 1u);
  EXPECT_THROW(Actor::copy_of(std::as_const(actor)), std::logic_error);
}

TEST(Entity, ComponentsAreCopiedAndBoundToTheCopy) {
  Prop prototype({.basics = {.name = "Clock", .physical_properties = {tick_counter()}}});
  GameMap map{nullptr, 5, 5};
  Entity& copy = prototype.spawn(map, 1, 1);
  copy.update();
  copy.update();
  ASSERT_EQ(copy.physical_properties.size(), 1u);
  const auto& counter = static_cast<const TickCounter&>(*copy.physical_properties[0]);
  EXPECT_EQ(counter.entity, &copy);
  EXPECT_EQ(counter.ticks, 2);
  EXPECT_EQ(static_cast<const TickCounter&>(*prototype.physical_properties[0]).ticks, 0);
}

struct JitterCase {
  const char* name;
  const Touchable* prototype;
  Colour lowest;
  Colour highest;
};

class BackgroundJitter : public ::testing::TestWithParam<JitterCase> {};

TEST_P(BackgroundJitter, StaysWithinItsRangeAndHitsTheFloorOftenEnough) {
  const JitterCase& c = GetParam();
  random_source::seed(42);
  GameMap map{nullptr, 4, 4};
  int at_least_darkened = 0;
  std::set<int> reds;
  constexpr int spawns = 2000;
  for (int i = 0; i < spawns; ++i) {
    const Colour bg = c.prototype->spawn(map, 0, 0).bg_colour;
    EXPECT_GE(bg.r, c.lowest.r);
    EXPECT_GE(bg.g, c.lowest.g);
    EXPECT_GE(bg.b, c.lowest.b);
    EXPECT_LE(bg.r, c.highest.r);
    EXPECT_LE(bg.g, c.highest.g);
    EXPECT_LE(bg.b, c.highest.b);
    if (bg == c.highest) ++at_least_darkened;
    reds.insert(bg.r);
  }
  // t = max(0.4, r): about 40% of the spawns get the least darkening.
  EXPECT_NEAR(at_least_darkened / static_cast<double>(spawns), 0.4, 0.05);
  EXPECT_GT(reds.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Props, BackgroundJitter,
    ::testing::Values(JitterCase{"ClueGiver", &clue_giver_1, {98, 98, 98}, {116, 116, 116}},
                      JitterCase{"Artefact", &artefact_1, {9, 0, 0}, {27, 16, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Entity, JitterDrawsBelowFourTenthsDarkenLeastAndOneDarkensMost) {
  GameMap map{nullptr, 4, 4};
  random_source::script_uniform({0.1, 0.99999});
  EXPECT_EQ(clue_giver_1.spawn(map, 0, 0).bg_colour, (Colour{116, 116, 116}));
  EXPECT_EQ(clue_giver_1.spawn(map, 0, 0).bg_colour, (Colour{98, 98, 98}));
}

TEST(Entity, ClueGiverGreyStaysGrey) {
  random_source::seed(3);
  GameMap map{nullptr, 4, 4};
  for (int i = 0; i < 50; ++i) {
    const Colour bg = clue_giver_1.spawn(map, 0, 0).bg_colour;
    EXPECT_EQ(bg.r, bg.g);
    EXPECT_EQ(bg.g, bg.b);
  }
}

TEST(Entity, PropsThatDoNotColourTheirCellAreCopiedUnchanged) {
  GameMap map{nullptr, 4, 4};
  EXPECT_EQ(door.spawn(map, 1, 1).bg_colour, WHITE);
  EXPECT_FALSE(door.colours_bg);
}

TEST(Actor, AlwaysDrawnAsActorAndNeverBlocks) {
  const Actor actor({.basics = {.weight = 3, .name = "Monk"}, .animal = Animal(5)});
  EXPECT_EQ(actor.render_order, RenderOrder::ACTOR);
  EXPECT_FALSE(actor.blocks_movement);
  EXPECT_FALSE(actor.is_alive());
  EXPECT_EQ(actor.animal.entity, &actor);
  EXPECT_EQ(actor.get_effort(), 1);
  const std::unique_ptr<Actor> copy = Actor::copy_of(actor);
  EXPECT_EQ(copy->animal.entity, copy.get());
}

TEST(Animal, ValuesAreClampedWhenSet) {
  Animal animal(30);
  animal.set_thirst(150);
  animal.set_hp(-5);
  animal.set_hunger(40);
  animal.set_energy(-1);
  EXPECT_EQ(animal.thirst(), 100);
  EXPECT_EQ(animal.hp(), 0);
  EXPECT_EQ(animal.hunger(), 40);
  EXPECT_EQ(animal.energy(), 0);
  EXPECT_EQ(animal.max_hp(), 30);
}

TEST(Entity, PlaceMovesBetweenMapsAndKeepsOneEntry) {
  GameMap first{nullptr, 5, 5};
  GameMap second{nullptr, 5, 5};
  Entity& entity = door.spawn(first, 0, 0);
  entity.place(2, 3);
  EXPECT_EQ((std::pair<int, int>{entity.x, entity.y}), (std::pair{2, 3}));
  EXPECT_EQ(first.entities().size(), 1u);
  entity.place(1, 1, &first);
  EXPECT_EQ(first.entities().size(), 1u);
  entity.place(4, 4, &second);
  EXPECT_EQ(first.entities().size(), 0u);
  EXPECT_EQ(second.entities().size(), 1u);
  EXPECT_EQ(entity.gamemap, &second);
}

// However it is made, a copy belongs to no map: whoever makes it puts it on
// one, so a copy made from a read-only entity cannot write through its map.
TEST(Entity, EveryCopyBelongsToNoMap) {
  GameMap map{nullptr, 5, 5};
  Actor& actor = static_cast<Actor&>(map.add_entity(Actor::copy_of(entity_factories::player)));
  Entity& prop = door.spawn(map, 1, 1);
  EXPECT_EQ(Actor::copy_of(std::as_const(actor))->gamemap, nullptr);
  EXPECT_EQ(actor.clone()->gamemap, nullptr);
  EXPECT_EQ(prop.clone()->gamemap, nullptr);
  EXPECT_EQ(std::as_const(prop).spawn_in_room(2, 2)->gamemap, nullptr);
  EXPECT_EQ(map.entities().size(), 2u);
}

// An entity taken off its map lives until the tick ends; placing it on a map
// in the meantime puts it back into play there, on another map or its own.
TEST(Entity, PlaceBringsBackAnEntityTakenOffItsMap) {
  for (const bool same_map : {false, true}) {
    SCOPED_TRACE(same_map ? "onto its own map" : "onto another map");
    GameMap first{nullptr, 5, 5};
    GameMap second{nullptr, 5, 5};
    GameMap& target = same_map ? first : second;
    bool destroyed = false;
    Entity& entity = first.add_entity(testing::mortal(destroyed));
    first.remove_entity(entity);
    entity.place(2, 3, &target);
    first.end_tick();
    second.end_tick();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(entity.gamemap, &target);
    EXPECT_TRUE(target.entities().contains(entity));
    EXPECT_FALSE(target.has_left(entity));
    EXPECT_EQ(first.entities().size() + second.entities().size(), 1u);
    EXPECT_EQ((std::pair<int, int>{entity.x, entity.y}), (std::pair{2, 3}));
  }
}

// Only the map that holds an entity can hand it on. One that no map holds
// (named a map when it was made but never added, or held by a room) belongs
// to someone else, so placing it on a map is refused and changes nothing.
TEST(Entity, PlaceRefusesAnEntityThatNoMapHolds) {
  GameMap named{nullptr, 5, 5};
  GameMap other{nullptr, 5, 5};
  Entity never_added(EntityArgs{.basics = {.x = 1, .y = 1}, .gamemap = &named});
  Room& room = other.room_holder.add_room(RoomType::QUIRE, other, {{1, 1}});
  Entity& in_room = room.spawn_entity(door, 1, 1);
  for (Entity* loose : {&never_added, &in_room}) {
    GameMap* const map_before = loose->gamemap.get();
    for (GameMap* target : {&named, &other}) {
      EXPECT_THROW(loose->place(2, 3, target), std::logic_error);
      EXPECT_EQ((std::pair<int, int>{loose->x, loose->y}), (std::pair{1, 1}));
      EXPECT_EQ(loose->gamemap, map_before);
    }
  }
  EXPECT_EQ(named.entities().size() + other.entities().size(), 0u);
  EXPECT_EQ(room.entities().size(), 1u);
  // Without a map only the position changes, held or not.
  never_added.place(4, 4);
  EXPECT_EQ((std::pair<int, int>{never_added.x, never_added.y}), (std::pair{4, 4}));
}

TEST(Catalogue, PrototypesAsListed) {
  using namespace entity_factories;
  EXPECT_EQ(player.char_, '@');
  EXPECT_EQ(player.name, "Player");
  EXPECT_EQ(player.weight, 80);
  EXPECT_EQ(player.animal.hp(), 30);
  EXPECT_FALSE(wall.blocks_movement);
  EXPECT_TRUE(cloister_grass.blocks_movement);
  EXPECT_TRUE(artefact_3.blocks_movement);
  EXPECT_EQ(artefact_3.name, "Clue Giver");
  EXPECT_TRUE(artefact_3.is_type(EntityID::CLUE_GIVER));
  EXPECT_TRUE(stone_pillar.is_type(EntityID::DOOR));
  EXPECT_EQ(wall.char_, 0x2550);
  EXPECT_EQ(door.char_, 0x2229);
  ASSERT_EQ(placeable_props.size(), 2u);
  EXPECT_EQ(placeable_props[0]->name, "Door");
  EXPECT_EQ(placeable_props[1]->name, "Stone Pillar");
  EXPECT_EQ(static_cast<const OnTouchPoster*>(clue_giver_4.touch_behaviour())->poster, "clue4");
  EXPECT_EQ(static_cast<const OnTouchPoster*>(artefact_5.touch_behaviour())->poster, "artefact5");
}

}  // namespace
}  // namespace veskarod
