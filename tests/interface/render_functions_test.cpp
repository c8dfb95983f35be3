/*
 * Draws read-outs, a message box and a health bar onto a 75 x 52 console and reads single cells
 * back. The fixture first paints each cell as a dot in known colours, so a test can tell what a
 * drawing call wrote and what it left alone. Texts that depend on the pointer come from the
 * engine's map_mouse_location, which the tests set directly without sending events. The frame-rate
 * text is also checked on its own, with no console.
 */
#include "interface/render_functions.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <algorithm>
#include <string>

#include "common/colony_fixture.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;

constexpr TCOD_ColorRGBA WHITE_CELL{255, 255, 255, 255};
constexpr TCOD_ColorRGBA PAPER_FG{10, 20, 30, 255};
constexpr TCOD_ColorRGBA PAPER_BG{40, 50, 60, 255};

TCOD_ColorRGBA rgba(const Colour& c) {
  return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
          static_cast<std::uint8_t>(c.b), 255};
}

class RenderFunctionsTest : public ::testing::Test {
 protected:
  // The constructor body runs after the member initialisers, so the console declared further down
  // already exists here.
  RenderFunctionsTest() { reset_paper(); }

  // Every cell a dot in known colours, so untouched cells can be told apart.
  void reset_paper() {
    for (int i = 0; i < console->w * console->h; ++i) {
      console->tiles[i] = TCOD_ConsoleTile{'.', PAPER_FG, PAPER_BG};
    }
  }

  const TCOD_ConsoleTile& at(int x, int y) const { return console->tiles[y * console->w + x]; }

  std::string text_at(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) {
      // The narrowing to char suits ASCII text only; frame glyphs such as 0x250C have to be
      // compared through at().
      text += static_cast<char>(at(x + i, y).ch);
    }
    return text;
  }

  // Must stay declared before map, which is initialised from it; members are built in order of
  // declaration.
  std::unique_ptr<Engine> engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  tcod::ConsolePtr console = tcod::new_console(75, 52);
};

TEST_F(RenderFunctionsTest, NamesAtALocationIncludeRoomsAndNothingOffTheMap) {
  EXPECT_EQ(get_names_at_location(60, 60, map), "");
  entity_factories::door.spawn(map, 60, 60);
  EXPECT_EQ(get_names_at_location(60, 60, map), "Door");
  stdout_lines([&] { map.room_holder.add_room(RoomType::QUIRE, map, {{60, 60}}); });
  map.rooms().front()->spawn_entity(entity_factories::stone_pillar, 60, 60);
  const std::string both = get_names_at_location(60, 60, map);
  // Either order of the two names is accepted, so the test does not fix how entities on one tile
  // are ordered.
  EXPECT_TRUE(both == "Door, Stone Pillar" || both == "Stone Pillar, Door") << both;

  // A door really is put at x = -1, so the empty string shows that the position is refused, not
  // that nothing stands there.
  entity_factories::door.spawn(map, -1, 60);
  EXPECT_EQ(get_names_at_location(-1, 60, map), "");
}

TEST_F(RenderFunctionsTest, MouseReadOutsDescribeTheMapPositionUnderThePointer) {
  entity_factories::door.spawn(map, 49, 24);
  engine->map_mouse_location = {49, 24};
  render_names_at_mouse_location(*console, 2, 3, *engine);
  EXPECT_EQ(text_at(2, 3, 5), "Door.");
  EXPECT_EQ(at(2, 3).fg, WHITE_CELL);
  EXPECT_EQ(at(2, 3).bg, PAPER_BG);

  render_map_mouse_location(*console, 2, 4, *engine);
  EXPECT_EQ(text_at(2, 4, 10), "X:49 Y:24.");
  // Unlike the names, which turn white, the coordinates keep the foreground already on the
  // console.
  EXPECT_EQ(at(2, 4).fg, PAPER_FG);
  EXPECT_EQ(at(2, 4).bg, PAPER_BG);

  render_rooms_at_mouse_location(*console, 2, 5, *engine);
  EXPECT_EQ(text_at(2, 5, 1), ".") << "no room, no text";
  stdout_lines([&] {
    // Two rooms share (49, 24). The quire is added last but covers only (50, 24), so a read-out
    // that took the newest room overall would fail.
    map.room_holder.add_room(RoomType::DORMITORY, map, {{49, 24}, {50, 24}});
    map.room_holder.add_room(RoomType::CELLARIUM, map, {{49, 24}});
    map.room_holder.add_room(RoomType::QUIRE, map, {{50, 24}});
  });
  render_rooms_at_mouse_location(*console, 2, 5, *engine);
  EXPECT_EQ(text_at(2, 5, 10), "Cellarium.") << "the later of the two rooms there";
  EXPECT_EQ(at(2, 5).fg, WHITE_CELL);

  render_fps_counter(*console, 69, 0, 60);
  // Reading starts one cell early, at column 68; the leading dot proves that the text begins
  // exactly at 69.
  EXPECT_EQ(text_at(68, 0, 7), ".FPS:60");
  EXPECT_EQ(at(69, 0).fg, WHITE_CELL);
}

TEST(FpsText, WholeFramesASecondAndTheTrueRateBelowOne) {
  const struct {
    double fps;
    // From one upwards the rate is rounded whole, so 59.6 gives 60. Below one it has two decimals,
    // so 1/1.5 gives 0.67, but 0.996 would round to 1.00 and is shown as plain 1.
    const char* shown;
  } cases[] = {{0.0, "FPS:0"},          {60.0, "FPS:60"},        {59.6, "FPS:60"},
               {1.0, "FPS:1"},          {0.996, "FPS:1"},        {1.0 / 1.5, "FPS:0.67"},
               {1.0 / 1.3, "FPS:0.77"}, {1.0 / 30.0, "FPS:0.03"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fps_text(c.fps), c.shown) << c.fps;
  }
}

TEST_F(RenderFunctionsTest, MessageBoxIsFramedInTheMiddle) {
  // Ten characters plus the frame make a box of 12 x 3 cells: columns 31 to 42 and rows 25 to 27.
  render_message_box(*console, "Vespers...");
  EXPECT_EQ(at(31, 25).ch, 0x250C);
  EXPECT_EQ(at(42, 25).ch, 0x2510);
  EXPECT_EQ(at(31, 27).ch, 0x2514);
  EXPECT_EQ(at(42, 27).ch, 0x2518);
  EXPECT_EQ(at(31, 26).ch, 0x2502);
  EXPECT_EQ(text_at(32, 26, 10), "Vespers...");
  EXPECT_EQ(at(32, 26).bg, (TCOD_ColorRGBA{0, 0, 0, 255}));
  EXPECT_EQ(at(30, 26).ch, '.');
  EXPECT_EQ(at(43, 26).ch, '.');
  EXPECT_EQ(at(31, 24).ch, '.');
}

TEST_F(RenderFunctionsTest, BarFillsItsShareOverTwentyCells) {
  const struct {
    int current;
    int filled;
  } cases[] = {{15, 10}, {0, 0}, {60, 40}, {29, 19}};
  for (const auto& c : cases) {
    reset_paper();
    render_bar(*console, c.current, 30, 20);
    for (int x = 0; x < 45; ++x) {
      const TCOD_ConsoleTile& cell = at(x, 45);
      // The filled part is cut to whole cells and not capped at the bar's width: 29/30 of 20 is
      // 19.3 and fills 19, while 60/30 fills 40, which is why the loop runs on to column 44.
      const TCOD_ColorRGBA expected_bg = x < c.filled ? rgba(BAR_FILLED)
                                         : x < 20     ? rgba(BAR_EMPTY)
                                                      : PAPER_BG;
      EXPECT_EQ(cell.bg, expected_bg) << "current " << c.current << " column " << x;
    }
    const std::string label = "HP: " + std::to_string(c.current) + "/30";
    EXPECT_EQ(text_at(1, 45, static_cast<int>(label.size())), label);
    EXPECT_EQ(at(1, 45).fg, WHITE_CELL);
    EXPECT_EQ(at(0, 45).ch, 1);
    EXPECT_EQ(at(0, 45).fg, PAPER_FG) << "the fill keeps the foreground";
    EXPECT_EQ(at(19, 45).ch, 1);
    EXPECT_EQ(at(0, 44).bg, PAPER_BG);
  }
  // A maximum of 0 gives no ratio to draw and has to be refused with an exception.
  EXPECT_THROW(render_bar(*console, 1, 0, 20), std::invalid_argument);
}

}  // namespace
}  // namespace veskarod
