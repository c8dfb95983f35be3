// The shipped pictures, read through the game's own loaders: the painted
// grounds must be playable (start, clue givers and the five finds reachable
// on foot), every riddle must lead to exactly one of the buried finds by signs
// that are painted where it says, and every poster must read in its time.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "images/file_io.h"
#include "images/xp_loader.h"

namespace veskarod {
namespace {

const std::string data_dir = std::string(VESKAROD_TEST_APP_DIR) + "/data/";

constexpr int map_width = 200;
constexpr int map_height = 150;
constexpr int quarter_width = 100;
constexpr int quarter_height = 75;
constexpr std::array<const char*, 4> quarter_files = {"gridTL.xp", "gridTR.xp", "gridBL.xp",
                                                      "gridBR.xp"};

using Cell = std::pair<int, int>;
constexpr Cell start{48, 35};
constexpr std::array<Cell, 5> clue_givers = {Cell{40, 20}, Cell{30, 42}, Cell{49, 54}, Cell{63, 19},
                                             Cell{74, 21}};
constexpr std::int32_t artefact = '*';

int quarter_of(const Cell& c) { return (c.second / quarter_height) * 2 + c.first / quarter_width; }

// The four quarters laid side by side as the map holds them.
struct Grounds {
  std::vector<graphic_dt> look;
  std::vector<std::int32_t> buried;
  std::vector<std::int32_t> marker;

  static std::size_t index(const Cell& c) {
    return static_cast<std::size_t>(c.second) * map_width + static_cast<std::size_t>(c.first);
  }
  static bool on_map(const Cell& c) {
    return c.first >= 0 && c.second >= 0 && c.first < map_width && c.second < map_height;
  }
  // Hedges, walls and water block; every other marker, or none, walks.
  bool is_walkable(const Cell& c) const {
    const std::int32_t m = marker[index(c)];
    return m != 'h' && m != 'b' && m != 'w';
  }
};

const Grounds& grounds() {
  static const Grounds loaded = [] {
    Grounds g;
    const std::size_t cells = static_cast<std::size_t>(map_width) * map_height;
    g.look.resize(cells);
    g.buried.resize(cells);
    g.marker.resize(cells);
    for (int n = 0; n < 4; ++n) {
      const XpImage image = load_xp_file(data_dir + quarter_files[static_cast<std::size_t>(n)]);
      if (image.layer_data.size() < 3) {
        throw std::runtime_error(std::string(quarter_files[static_cast<std::size_t>(n)]) +
                                 " has fewer than three layers");
      }
      for (std::uint32_t x = 0; x < quarter_width; ++x) {
        for (std::uint32_t y = 0; y < quarter_height; ++y) {
          const Cell c{(n % 2) * quarter_width + static_cast<int>(x),
                       (n / 2) * quarter_height + static_cast<int>(y)};
          g.look[Grounds::index(c)] = image.layer_data[0].cell(x, y);
          g.buried[Grounds::index(c)] = image.layer_data[1].cell(x, y).ch;
          g.marker[Grounds::index(c)] = image.layer_data[2].cell(x, y).ch;
        }
      }
    }
    return g;
  }();
  return loaded;
}

// Cells reachable from the start by steps up, down, left and right. The clue
// givers block like the entities they are.
const std::set<Cell>& reachable() {
  static const std::set<Cell> seen = [] {
    const Grounds& g = grounds();
    std::set<Cell> result{start};
    std::deque<Cell> queue{start};
    const std::set<Cell> blocked(clue_givers.begin(), clue_givers.end());
    while (!queue.empty()) {
      const Cell c = queue.front();
      queue.pop_front();
      for (const auto& [dx, dy] : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        const Cell next{c.first + dx, c.second + dy};
        if (Grounds::on_map(next) && g.is_walkable(next) && !blocked.contains(next) &&
            result.insert(next).second) {
          queue.push_back(next);
        }
      }
    }
    return result;
  }();
  return seen;
}

std::vector<Cell> buried_artefacts() {
  std::vector<Cell> found;
  for (int y = 0; y < map_height; ++y) {
    for (int x = 0; x < map_width; ++x) {
      if (grounds().buried[Grounds::index({x, y})] == artefact) {
        found.push_back({x, y});
      }
    }
  }
  return found;
}

std::uint32_t read_u32(const std::string& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) {
    throw std::runtime_error("image data ends early");
  }
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// The largest character code in a REXPaint file, read straight from its bytes
// rather than through the game's reader.
std::uint32_t largest_code(const std::string& path) {
  const std::string bytes = read_gzip_file(path);
  const std::uint32_t layers = read_u32(bytes, 4);
  std::size_t at = 8;
  std::uint32_t largest = 0;
  for (std::uint32_t layer = 0; layer < layers; ++layer) {
    const std::size_t cells = std::size_t{read_u32(bytes, at)} * read_u32(bytes, at + 4);
    at += 8;
    for (std::size_t i = 0; i < cells; ++i, at += 10) {
      largest = std::max(largest, read_u32(bytes, at));
    }
  }
  return largest;
}

struct PosterSize {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
};
constexpr PosterSize poster_sizes[] = {
    {"clue1", 36, 9},     {"clue2", 36, 9},      {"clue3", 36, 11},     {"clue4", 36, 11},
    {"clue5", 36, 8},     {"artefact1", 34, 13}, {"artefact2", 34, 10}, {"artefact3", 34, 10},
    {"artefact4", 34, 9}, {"artefact5", 34, 10}, {"energy_bar", 3, 14},
};

TEST(Content, QuartersHoldThreeLayersOfAWholeQuarter) {
  for (const char* file : quarter_files) {
    const XpImage image = load_xp_file(data_dir + file);
    ASSERT_GE(image.layer_data.size(), 3u) << file;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(image.layer_data[i].width, 100u) << file << " layer " << i;
      EXPECT_GE(image.layer_data[i].height, 75u) << file << " layer " << i;
    }
  }
}

TEST(Content, EveryImageUsesCodePage437CodesOnly) {
  std::vector<std::string> files(quarter_files.begin(), quarter_files.end());
  for (const PosterSize& p : poster_sizes) {
    files.push_back(std::string(p.name) + ".xp");
  }
  for (const std::string& file : files) {
    EXPECT_LT(largest_code(data_dir + file), 256u) << file;
  }
}

bool is_frame_corner(std::int32_t ch) {
  return ch == 0x2554 || ch == 0x2557 || ch == 0x255A || ch == 0x255D ||  // ╔ ╗ ╚ ╝
         ch == 0x250C || ch == 0x2510 || ch == 0x2514 || ch == 0x2518;    // ┌ ┐ └ ┘
}
bool is_frame_side(std::int32_t ch) { return ch == 0x2551 || ch == 0x2502; }  // ║ │

TEST(Content, PostersAndGaugeHaveTheirSizesAndAFrame) {
  for (const PosterSize& p : poster_sizes) {
    const XpImage image = load_xp_file(data_dir + p.name + ".xp");
    ASSERT_EQ(image.layer_data.size(), 1u) << p.name;
    const XpLayer& layer = image.layer_data[0];
    ASSERT_EQ(layer.width, p.width) << p.name;
    ASSERT_EQ(layer.height, p.height) << p.name;
    const std::uint32_t right = p.width - 1;
    const std::uint32_t bottom = p.height - 1;
    using Corner = std::pair<std::uint32_t, std::uint32_t>;
    const std::array<Corner, 4> corners = {Corner{0, 0}, Corner{right, 0}, Corner{0, bottom},
                                           Corner{right, bottom}};
    for (const auto& [x, y] : corners) {
      EXPECT_TRUE(is_frame_corner(layer.cell(x, y).ch)) << p.name << " corner " << x << "," << y;
    }
    for (std::uint32_t y = 1; y < bottom; ++y) {
      EXPECT_TRUE(is_frame_side(layer.cell(0, y).ch)) << p.name << " left side, row " << y;
      EXPECT_TRUE(is_frame_side(layer.cell(right, y).ch)) << p.name << " right side, row " << y;
    }
  }
}

TEST(Content, StartAndClueGiversStandWhereThePlayerCanWalk) {
  const Grounds& g = grounds();
  EXPECT_TRUE(g.is_walkable(start));
  for (const Cell& giver : clue_givers) {
    EXPECT_TRUE(g.is_walkable(giver)) << giver.first << "," << giver.second;
    bool next_to_reachable = false;
    for (const auto& [dx, dy] : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      next_to_reachable |= reachable().contains({giver.first + dx, giver.second + dy});
    }
    EXPECT_TRUE(next_to_reachable) << "no free cell next to the clue giver at " << giver.first
                                   << "," << giver.second << " can be reached from the start";
  }
}

TEST(Content, FiveArtefactsAreBuriedWithinReachAcrossTheGrounds) {
  const std::vector<Cell> artefacts = buried_artefacts();
  ASSERT_EQ(artefacts.size(), 5u);
  std::set<int> quarters;
  for (const Cell& c : artefacts) {
    quarters.insert(quarter_of(c));
    EXPECT_TRUE(reachable().contains(c)) << "artefact at " << c.first << "," << c.second;
    for (const Cell& giver : clue_givers) {
      EXPECT_NE(c, giver) << "an artefact lies under a clue giver";
    }
  }
  EXPECT_GE(quarters.size(), 3u) << "the finds should send the player across the grounds";

  // A few decoys that digging turns up without a find.
  int decoys = 0;
  for (const std::int32_t ch : grounds().buried) {
    decoys += (ch != 32 && ch != artefact) ? 1 : 0;
  }
  EXPECT_GE(decoys, 3);
}

// The picture of the named poster as the game reads it.
XpLayer poster_layer(const std::string& name) {
  return load_xp_file(data_dir + name + ".xp").layer_data.at(0);
}

// Where a riddle's place lies from the landmark it is named by.
enum class Side { none, east, south };

// Each riddle shows the mark the player has to look for (in the colours the
// map draws it) and says how far from that mark to dig, counting from the mark
// itself: the player stands on it and walks the given steps. It names the
// place of the mark and maybe a landmark by the words of their painted signs.
struct Riddle {
  const char* poster;
  std::int32_t mark;  // code point of the mark as the poster shows it
  int dx;
  int dy;
  const char* place;     // the sign of the place the mark is in
  const char* landmark;  // the sign of the building the place is named by, or none
  Side side;             // where the place lies from the landmark
};
constexpr Riddle riddles[] = {
    // the fallen headstone: dig on it
    {"clue1", 0x25AC, 0, 0, "GRAVEYARD", "CHURCH", Side::east},
    // the tree in white blossom: dig at it
    {"clue2", 0x2663, 0, 0, "ORCHARD", "GUEST HOUSE", Side::south},
    // the stone carved with a fish: dig on it
    {"clue3", 0x03B1, 0, 0, "FISHPONDS", nullptr, Side::none},
    // the abbot's chair: four paces west
    {"clue4", 0x03C0, -4, 0, "CHAPTER HOUSE", nullptr, Side::none},
    // the sundial: three paces north
    {"clue5", 0x263C, 0, -3, "HERB GARDEN", nullptr, Side::none},
};
constexpr std::array<const char*, 5> finds = {"artefact1", "artefact2", "artefact3", "artefact4",
                                              "artefact5"};

// The cells of the riddle's poster that show its mark.
std::vector<graphic_dt> mark_as_shown(const Riddle& r) {
  const XpLayer poster = poster_layer(r.poster);
  std::vector<graphic_dt> shown;
  for (std::uint32_t x = 0; x < poster.width; ++x) {
    for (std::uint32_t y = 0; y < poster.height; ++y) {
      if (poster.cell(x, y).ch == r.mark) {
        shown.push_back(poster.cell(x, y));
      }
    }
  }
  return shown;
}

// The map cells painted exactly as the given cell: glyph and both colours.
std::vector<Cell> cells_painted_as(const graphic_dt& look) {
  std::vector<Cell> cells;
  for (int y = 0; y < map_height; ++y) {
    for (int x = 0; x < map_width; ++x) {
      if (grounds().look[Grounds::index({x, y})] == look) {
        cells.push_back({x, y});
      }
    }
  }
  return cells;
}

TEST(Content, EachRiddleLeadsToItsOwnBuriedArtefact) {
  const Grounds& g = grounds();
  std::set<Cell> led_to;
  for (const Riddle& r : riddles) {
    const std::vector<graphic_dt> shown = mark_as_shown(r);
    ASSERT_EQ(shown.size(), 1u) << r.poster << " should show its mark once";
    const std::vector<Cell> marks = cells_painted_as(shown[0]);
    ASSERT_EQ(marks.size(), 1u) << r.poster << ": its mark must be on the map exactly once";
    const Cell target{marks[0].first + r.dx, marks[0].second + r.dy};
    ASSERT_TRUE(Grounds::on_map(target)) << r.poster;
    // The riddle says to stand on the mark and walk straight, on one axis, to the spot.
    ASSERT_TRUE(r.dx == 0 || r.dy == 0) << r.poster;
    const Cell step{(r.dx > 0) - (r.dx < 0), (r.dy > 0) - (r.dy < 0)};
    for (int i = 0; i <= std::abs(r.dx) + std::abs(r.dy); ++i) {
      const Cell on_way{marks[0].first + step.first * i, marks[0].second + step.second * i};
      EXPECT_TRUE(reachable().contains(on_way))
          << r.poster << ": the walk from the mark is blocked at " << on_way.first << ","
          << on_way.second;
    }
    EXPECT_EQ(g.buried[Grounds::index(target)], artefact)
        << r.poster << " leads to " << target.first << "," << target.second;
    led_to.insert(target);
  }
  EXPECT_EQ(led_to.size(), 5u) << "two riddles lead to the same spot";
}

// The words a poster shows, its title included, in lower case: runs of
// letters, digits and apostrophes, so that a mark glyph or a lone frame line
// is no word.
std::vector<std::string> words_shown(const XpLayer& poster) {
  std::vector<std::string> words;
  for (std::uint32_t y = 0; y < poster.height; ++y) {
    bool in_word = false;
    for (std::uint32_t x = 0; x < poster.width; ++x) {
      const std::int32_t ch = poster.cell(x, y).ch;
      const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
      const bool word_char = letter || (ch >= '0' && ch <= '9') || (in_word && ch == '\'');
      if (word_char && !in_word) {
        words.emplace_back();
      }
      if (word_char) {
        words.back() += static_cast<char>(letter ? (ch | 0x20) : ch);
      }
      in_word = word_char;
    }
  }
  return words;
}

// A poster shows for five seconds, and people read about four words a second.
constexpr int poster_word_limit = 20;

TEST(Content, EveryPosterReadsInItsFiveSeconds) {
  std::vector<std::string> posters(finds.begin(), finds.end());
  for (const Riddle& r : riddles) {
    posters.emplace_back(r.poster);
  }
  for (const std::string& name : posters) {
    const std::size_t words = words_shown(poster_layer(name)).size();
    EXPECT_LE(words, std::size_t{poster_word_limit}) << name;
    EXPECT_GE(words, 8u) << name << ": the words were not counted";
  }
}

// A sign as painted on the grounds: its letters along one row, a blank board
// cell read as a space.
struct Sign {
  std::string text;
  int y;
  int first_x;
  int last_x;
};

constexpr std::int32_t blank_board = 0xA0;  // code page 437's 255

// Every sign on the grounds, row by row.
std::vector<Sign> painted_signs() {
  std::vector<Sign> signs;
  for (int y = 0; y < map_height; ++y) {
    Sign run{"", y, 0, 0};
    for (int x = 0; x <= map_width; ++x) {
      const std::int32_t ch = x < map_width ? grounds().look[Grounds::index({x, y})].ch : 0;
      if (ch >= 'A' && ch <= 'Z') {
        if (run.text.empty()) {
          run.first_x = x;
        }
        run.text += static_cast<char>(ch);
        run.last_x = x;
      } else if (ch == blank_board && !run.text.empty()) {
        run.text += ' ';
      } else {
        if (!run.text.empty()) {
          run.text.erase(run.text.find_last_not_of(' ') + 1);
          signs.push_back(run);
        }
        run.text.clear();
      }
    }
  }
  return signs;
}

// The map rectangle the window shows at once.
constexpr int view_width = 73;
constexpr int view_height = 50;

// True when the sign and the cell fit on the screen together.
bool on_one_screen(const Sign& s, const Cell& c) {
  return std::max(s.last_x, c.first) - std::min(s.first_x, c.first) < view_width &&
         std::abs(s.y - c.second) < view_height;
}

// True when the cell lies wholly to the given side of the sign.
bool lies_to(Side side, const Sign& s, const Cell& c) {
  switch (side) {
    case Side::east:
      return c.first > s.last_x;
    case Side::south:
      return c.second > s.y;
    case Side::none:
      break;
  }
  return true;
}

// True when the words hold the phrase's words in a row.
bool says(const std::vector<std::string>& words, const std::string& phrase) {
  std::vector<std::string> wanted;
  for (std::size_t at = 0; at < phrase.size();) {
    const std::size_t end = std::min(phrase.find(' ', at), phrase.size());
    wanted.push_back(phrase.substr(at, end - at));
    at = end + 1;
  }
  return std::search(words.begin(), words.end(), wanted.begin(), wanted.end()) != words.end();
}

// The text with A to Z made lower case.
std::string lower(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
  }
  return s;
}

// How a riddle names a sign: the place alone, or "east of the church".
std::string named_as(const char* sign, Side side) {
  const std::string name = lower(sign);
  switch (side) {
    case Side::east:
      return "east of the " + name;
    case Side::south:
      return "south of the " + name;
    case Side::none:
      break;
  }
  return name;
}

// The player looks for the places and buildings a riddle names by their
// signs: each must be painted with the riddle's words, on the same screen as
// the mark and, for a landmark, on the side the riddle says.
TEST(Content, EverySignARiddleNamesStandsWhereTheRiddleSays) {
  const std::vector<Sign> signs = painted_signs();
  for (const Riddle& r : riddles) {
    const std::vector<graphic_dt> shown = mark_as_shown(r);
    ASSERT_EQ(shown.size(), 1u) << r.poster;
    const std::vector<Cell> marks = cells_painted_as(shown[0]);
    ASSERT_EQ(marks.size(), 1u) << r.poster;
    const std::vector<std::string> words = words_shown(poster_layer(r.poster));
    struct Named {
      const char* sign;
      Side side;
    };
    std::vector<Named> named{{r.place, Side::none}};
    if (r.landmark != nullptr) {
      named.push_back({r.landmark, r.side});
    }
    for (const Named& name : named) {
      const char* const sign = name.sign;
      const Side side = name.side;
      const std::string phrase = named_as(sign, side);
      EXPECT_TRUE(says(words, phrase)) << r.poster << " does not say \"" << phrase << "\"";
      const bool painted =
          std::any_of(signs.begin(), signs.end(), [&](const Sign& s) { return s.text == sign; });
      EXPECT_TRUE(painted) << "no sign reads " << sign;
      const bool placed = std::any_of(signs.begin(), signs.end(), [&](const Sign& s) {
        return s.text == sign && on_one_screen(s, marks[0]) && lies_to(side, s, marks[0]);
      });
      EXPECT_TRUE(!painted || placed)
          << r.poster << ": no " << sign << " sign on one screen with the mark"
          << (side == Side::none ? "" : " and on the riddle's side of it");
    }
  }
}

// Riddles count steps west and north, so the garth by the start shows a
// compass: N above S and W left of E, the two arms crossing.
TEST(Content, TheGarthShowsWhichWayIsNorth) {
  std::map<char, std::vector<Cell>> near_start;
  for (const Sign& s : painted_signs()) {
    const Cell at{s.first_x, s.y};
    if (s.text.size() == 1 && std::abs(at.first - start.first) <= view_width / 2 &&
        std::abs(at.second - start.second) <= view_height / 2) {
      near_start[s.text[0]].push_back(at);
    }
  }
  for (const char letter : {'N', 'E', 'S', 'W'}) {
    ASSERT_EQ(near_start[letter].size(), 1u) << "the compass by the start needs one " << letter;
  }
  const Cell n = near_start['N'][0];
  const Cell s = near_start['S'][0];
  const Cell w = near_start['W'][0];
  const Cell e = near_start['E'][0];
  EXPECT_EQ(n.first, s.first);
  EXPECT_LT(n.second, s.second);
  EXPECT_EQ(w.second, e.second);
  EXPECT_LT(w.first, e.first);
  EXPECT_TRUE(w.first < n.first && n.first < e.first && n.second < w.second && w.second < s.second)
      << "the arms do not cross";
}

}  // namespace
}  // namespace veskarod
