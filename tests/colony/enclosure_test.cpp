// Whether closing a cell would shut a brother in.
#include "colony/enclosure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "common/colony_fixture.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;

struct Case {
  // Becomes the end of the test's name through the generator below, so it has to be unique and
  // hold only letters, digits or underscores.
  std::string name;
  // 'S' the site; 'B' a brother; 'A' an actor that is no brother.
  std::vector<std::string> picture;
  bool shuts_in;
};

class Enclosure : public ::testing::TestWithParam<Case> {};

// Each picture is laid out on a fresh bare engine's map, so no case sees another's walls or
// brothers.
TEST_P(Enclosure, ClosingTheSiteShutsInABrotherOnAPartBesideTheLargest) {
  const auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  const Marks marks = lay_out(map, {20, 20}, GetParam().picture);
  if (marks.contains('B')) {
    for (const Point at : marks.at('B')) {
      Actor& brother = add_actor(map, at);
      // Being a brother hangs on this ai. The visitor on 'A' is given none, which is why the same
      // pocket with him inside expects false.
      brother.ai = std::make_unique<Brother>(&brother);
    }
  }
  if (marks.contains('A')) {
    add_actor(map, marks.at('A')[0], "A visitor");
  }
  EXPECT_EQ(would_shut_in_a_brother(map, marks.at('S')[0]), GetParam().shuts_in);
}

// In the pocket rows closing 'S' cuts the three cells on its left from the open ground on its
// right, and a brother among those three makes the answer true. In AWayAroundTheSite he still gets
// out, down the column left of the site and along the row below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Enclosure,
    ::testing::Values(
        Case{"OpenGround", {".....", "..S..", ".B..."}, false},
        Case{"EndOfALine", {".....", "##S..", ".B..."}, false},
        Case{"LastGapOfAPocketWithABrotherInside", {"#####....", "#.B.S....", "#####...."}, true},
        Case{"LastGapOfAnEmptyPocket", {"#####....", "#...S.B..", "#####...."}, false},
        Case{"LastGapOfAPocketWithAVisitorInside", {"#####....", "#.A.S....", "#####...."}, false},
        Case{"TheBrotherOnTheLargerSide", {"#####", "#...#", "#...#", "##S##", "#.B.#"}, false},
        Case{"AWayAroundTheSite", {"#####....", "#.B.#....", "###.S....", "###......"}, false},
        Case{"BrothersOnBothSides", {"#####....", "#.B.S..B.", "#####...."}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace veskarod
