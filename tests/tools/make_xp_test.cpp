// make_xp, the tool that writes the game's REXPaint images from text sources:
// its output must read back in libtcod's own REXPaint reader with exactly the
// cells the sources describe, and the images shipped in the application
// directory must be the ones the current sources make.

#include <gtest/gtest.h>
#include <libtcod/console.h>
#include <libtcod/console_rexpaint.h>
#include <libtcod/tileset.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/xp_test_helpers.h"
#include "cp437.h"
#include "grid_source.h"
#include "images/xp_loader.h"
#include "poster_source.h"
#include "source_text.h"
#include "xp_writer.h"

namespace veskarod {
namespace {

using xp_tool::Rgb;
using xp_tool::XpCanvas;
using xp_tool::XpCell;

const std::string app_dir = VESKAROD_TEST_APP_DIR;
const std::string art_dir = std::string(VESKAROD_TEST_SOURCE_DIR) + "/../data-src";

// The layers of a file as libtcod's TCOD_load_xp reads them. Consoles are
// freed on the way out.
class TcodLayers {
 public:
  explicit TcodLayers(const std::string& path) {
    const int count = TCOD_load_xp(path.c_str(), 0, nullptr);
    if (count > 0) {
      consoles_.assign(static_cast<std::size_t>(count), nullptr);
      TCOD_load_xp(path.c_str(), count, consoles_.data());
    }
  }
  TcodLayers(const TcodLayers&) = delete;
  TcodLayers& operator=(const TcodLayers&) = delete;
  ~TcodLayers() {
    for (TCOD_Console* console : consoles_) {
      TCOD_console_delete(console);
    }
  }
  std::size_t size() const { return consoles_.size(); }
  const TCOD_Console& operator[](std::size_t i) const { return *consoles_[i]; }

 private:
  std::vector<TCOD_Console*> consoles_;
};

// Compares a libtcod console with the canvas it was written from, cell by
// cell. libtcod 1.18 hands back the file's code page 437 code as the
// character; later versions pass it through their CP437 character map, so
// either form is the same glyph.
void expect_same_cells(const TCOD_Console& console, const XpCanvas& canvas,
                       const std::string& what) {
  ASSERT_EQ(console.w, canvas.width()) << what;
  ASSERT_EQ(console.h, canvas.height()) << what;
  int mismatches = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const XpCell& want = canvas.at(x, y);
      const TCOD_ConsoleTile& got = console.tiles[y * console.w + x];
      const bool same_glyph = got.ch == want.code || got.ch == TCOD_CHARMAP_CP437[want.code];
      const bool same_fg = got.fg.r == want.fg.r && got.fg.g == want.fg.g && got.fg.b == want.fg.b;
      const bool same_bg = got.bg.r == want.bg.r && got.bg.g == want.bg.g && got.bg.b == want.bg.b;
      if (!(same_glyph && same_fg && same_bg) && ++mismatches <= 5) {
        ADD_FAILURE() << what << ": cell (" << x << ", " << y << ") reads as code " << got.ch
                      << ", want " << int{want.code};
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
}

constexpr char legend_text[] = R"(; a small legend
[look]
=    0xCD   #000000 #707070  ; wall
.    250    #68645a #46433c
[    '☺'    #010203 #040506  ; a bracket is a key, not a section
A-C  self   #ecdcaa #543416
[buried]
*    '*'
[markers]
b    'b'
)";

TEST(MakeXp, GridLayersReadBackInLibtcod) {
  const xp_tool::Legend legend = xp_tool::parse_legend(legend_text, "legend");
  const std::vector<XpCanvas> layers = {
      // the short last line is filled up with empty cells
      xp_tool::parse_grid("====\n.AB[\n.C", legend.look, 4, 3, "look"),
      xp_tool::parse_grid("\n  *\n\n", legend.buried, 4, 3, "buried"),
      xp_tool::parse_grid("bbbb\n\n\n", legend.markers, 4, 3, "markers")};
  EXPECT_EQ(layers[0].at(1, 1), (XpCell{'A', Rgb{0xec, 0xdc, 0xaa}, Rgb{0x54, 0x34, 0x16}}));
  EXPECT_EQ(layers[0].at(3, 1), (XpCell{1, Rgb{1, 2, 3}, Rgb{4, 5, 6}}));
  EXPECT_EQ(layers[0].at(3, 2), xp_tool::empty_cell);
  EXPECT_EQ(layers[1].at(2, 1).code, '*');

  test::TempDir dir;
  const std::string path = dir.str() + "/grid.xp";
  xp_tool::write_xp_file(path, layers);
  const TcodLayers read(path);
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    expect_same_cells(read[i], layers[i], "layer " + std::to_string(i));
  }
}

TEST(MakeXp, PosterReadsBackInLibtcod) {
  // Control-position glyphs, box drawing, code 0xFF and a literal brace.
  const XpCanvas poster = xp_tool::parse_poster(
      "; a comment\nsize 5 3\npaint a #102030 #405060\npaint b #ff0000 #00ff00\npicture\n"
      "╔═{b}☺═╗\n║{{ÿ\n{b}╚═══╝\n",
      "poster");
  EXPECT_EQ(poster.at(2, 0), (XpCell{1, Rgb{255, 0, 0}, Rgb{0, 255, 0}}));
  EXPECT_EQ(poster.at(1, 1), (XpCell{'{', Rgb{0x10, 0x20, 0x30}, Rgb{0x40, 0x50, 0x60}}));
  EXPECT_EQ(poster.at(2, 1).code, 0x98);
  // the short line is filled with spaces in its last paint
  EXPECT_EQ(poster.at(4, 1), (XpCell{32, Rgb{0x10, 0x20, 0x30}, Rgb{0x40, 0x50, 0x60}}));

  test::TempDir dir;
  const std::string path = dir.str() + "/poster.xp";
  xp_tool::write_xp_file(path, {poster});
  const TcodLayers read(path);
  ASSERT_EQ(read.size(), 1u);
  expect_same_cells(read[0], poster, "poster");
}

TEST(MakeXp, GameReaderShowsTheCharactersTheSourceNamed) {
  // What the tool writes for a character, the game's reader must turn back
  // into that character: the two code page tables agree on every glyph.
  for (int code = 1; code < 256; ++code) {
    if (code == 0x7F) {
      continue;  // the game keeps 0x7F as itself; nothing here draws it
    }
    const char32_t ch = xp_tool::cp437_to_unicode[static_cast<std::size_t>(code)];
    EXPECT_EQ(static_cast<std::int32_t>(ch), cp437[static_cast<std::size_t>(code)]) << code;
    const auto back = xp_tool::unicode_to_cp437(ch);
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(xp_tool::parse_glyph("'═'"), 0xCD);
  EXPECT_EQ(xp_tool::parse_glyph("0xCD"), 0xCD);
  EXPECT_EQ(xp_tool::parse_glyph("205"), 0xCD);
}

struct BadSource {
  const char* what;
  const char* text;
  const char* where;  // "name:line" that the error must point at
};

TEST(MakeXp, BadGridSourcesAreRejectedWithTheirLine) {
  const xp_tool::Legend legend = xp_tool::parse_legend(legend_text, "legend");
  const BadSource cases[] = {
      {"unknown character", "..\n.x\n", "grid:2"},
      {"line too long", "...\n..\n", "grid:1"},
      {"too few lines", "..\n", "grid:1"},
      {"too many lines", "..\n..\n..\n", "grid:3"},
  };
  for (const BadSource& c : cases) {
    try {
      xp_tool::parse_grid(c.text, legend.look, 2, 2, "grid");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const xp_tool::SourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.where) + ":", 0), 0u)
          << c.what << ": " << e.what();
    }
  }
}

TEST(MakeXp, BadLegendsAndPostersAreRejectedWithTheirLine) {
  const BadSource legends[] = {
      {"entry before a section", "x 1\n", "legend:1"},
      {"unknown section", "[floors]\n", "legend:1"},
      {"look entry without colours", "[look]\nx 1\n", "legend:2"},
      {"key listed twice", "[look]\nx 1 #000000 #000000\nx 2 #000000 #000000\n", "legend:3"},
      {"code above 255", "[buried]\nx 256\n", "legend:2"},
      {"character outside code page 437", "[buried]\nx '€'\n", "legend:2"},
      {"bad colour", "[look]\nx 1 #00000 #000000\n", "legend:2"},
      {"range without self", "[look]\nA-C 65 #000000 #000000\n", "legend:2"},
  };
  for (const BadSource& c : legends) {
    try {
      xp_tool::parse_legend(c.text, "legend");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const xp_tool::SourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.where) + ":", 0), 0u)
          << c.what << ": " << e.what();
    }
  }
  const std::string head = "size 3 1\npaint a #000000 #ffffff\npicture\n";
  const std::string posters[][3] = {
      {"line too wide", head + "abcd\n", "poster:4"},
      {"undeclared paint", head + "{z}ab\n", "poster:4"},
      {"character outside code page 437", head + "a€\n", "poster:4"},
      {"picture too short", "size 3 2\npaint a #000000 #ffffff\npicture\nabc\n", "poster:4"},
      {"text after the picture", head + "abc\nmore\n", "poster:5"},
      {"no picture line", "size 3 1\npaint a #000000 #ffffff\n", "poster:2"},
      {"no paint", "size 3 1\npicture\nabc\n", "poster:2"},
      {"unknown keyword", "colour a #000000 #ffffff\n", "poster:1"},
  };
  for (const auto& [what, text, where] : posters) {
    try {
      xp_tool::parse_poster(text, "poster");
      ADD_FAILURE() << what << ": accepted";
    } catch (const xp_tool::SourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(where + ":", 0), 0u) << what << ": " << e.what();
    }
  }
}

// The build writes every image from its source; a stale or hand-edited image
// in the application directory shows here.
TEST(MakeXp, ShippedPostersAreMadeFromTheirSources) {
  const char* names[] = {"clue1",     "clue2",     "clue3",     "clue4",
                         "clue5",     "artefact1", "artefact2", "artefact3",
                         "artefact4", "artefact5", "energy_bar"};
  for (const std::string name : names) {
    const std::string source = art_dir + "/posters/" + name + ".txt";
    const XpCanvas want = xp_tool::parse_poster(xp_tool::read_text_file(source), source);
    const TcodLayers read(app_dir + "/data/" + name + ".xp");
    ASSERT_EQ(read.size(), 1u) << name;
    expect_same_cells(read[0], want, name);
  }
}

TEST(MakeXp, ShippedQuartersAreMadeFromTheirSources) {
  const std::string dir = art_dir + "/monastery/";
  const xp_tool::Legend legend =
      xp_tool::parse_legend(xp_tool::read_text_file(dir + "legend.txt"), "legend.txt");
  for (const std::string quarter : {"TL", "TR", "BL", "BR"}) {
    const TcodLayers read(app_dir + "/data/grid" + quarter + ".xp");
    ASSERT_EQ(read.size(), 3u) << quarter;
    const std::pair<std::string, const std::map<char, XpCell>*> layers[] = {
        {"_0_look.txt", &legend.look},
        {"_1_buried.txt", &legend.buried},
        {"_2_markers.txt", &legend.markers}};
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string source = dir + quarter + layers[i].first;
      const XpCanvas want =
          xp_tool::parse_grid(xp_tool::read_text_file(source), *layers[i].second, 100, 75, source);
      expect_same_cells(read[i], want, source);
    }
  }
}

}  // namespace
}  // namespace veskarod
