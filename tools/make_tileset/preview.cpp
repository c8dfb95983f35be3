/*
 * Fills an off-screen libtcod console with sample content, has it rendered through the tileset
 * image and saves the picture as a PNG. draw_sample writes the console's tiles directly through
 * Canvas, so it needs no window. Each write replaces a whole tile, which makes drawing order
 * matter: the grass is laid first, and the yard, figures and labels are then put over it.
 */
#include "preview.h"

#include <libtcod.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "console_render.h"
#include "png_writer.h"

namespace veskarod::tileset {
namespace {

// In cells; with 12-pixel glyphs the picture is 768 x 528 pixels.
constexpr int kWidth = 64;
constexpr int kHeight = 44;

// libtcod objects have to be released by the library's own functions, so unique_ptr needs these
// deleters in place of plain delete.
struct ConsoleDeleter {
  void operator()(TCOD_Console* console) const { TCOD_console_delete(console); }
};
struct NoiseDeleter {
  void operator()(TCOD_Noise* noise) const { TCOD_noise_delete(noise); }
};

constexpr TCOD_ColorRGBA rgb(int r, int g, int b) {
  return TCOD_ColorRGBA{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                        255};
}

constexpr TCOD_ColorRGBA kWhite = rgb(255, 255, 255);
constexpr TCOD_ColorRGBA kBlack = rgb(0, 0, 0);
constexpr TCOD_ColorRGBA kGrey = rgb(128, 128, 128);
constexpr TCOD_ColorRGBA kGrassGreen = rgb(17, 41, 6);
constexpr TCOD_ColorRGBA kDarkGreen = rgb(40, 50, 6);
constexpr TCOD_ColorRGBA kWetMud = rgb(39, 27, 10);

// Blends each channel and drops the fraction: halfway from kGrassGreen to kDarkGreen gives (28,
// 45, 6). t is not clamped, so callers keep it within 0 to 1 to stay between the two colours.
TCOD_ColorRGBA lerp(TCOD_ColorRGBA a, TCOD_ColorRGBA b, float t) {
  auto channel = [t](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(static_cast<float>(from) +
                                t * static_cast<float>(static_cast<int>(to) - from));
  };
  return TCOD_ColorRGBA{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// Borrows the console, which must outlive the canvas.
class Canvas {
 public:
  explicit Canvas(TCOD_Console& console) : console_(console) {}

  void put(int x, int y, char32_t ch, TCOD_ColorRGBA fg, TCOD_ColorRGBA bg) {
    // Cells outside the console are dropped, so text and drawings may run over an edge without
    // writing past the tile array.
    if (x < 0 || y < 0 || x >= console_.w || y >= console_.h) return;
    TCOD_ConsoleTile& tile = console_.tiles[y * console_.w + x];
    tile = TCOD_ConsoleTile{static_cast<int>(ch), fg, bg};
  }
  void text(int x, int y, std::u32string_view line, TCOD_ColorRGBA fg = kWhite,
            TCOD_ColorRGBA bg = kBlack) {
    // UTF-32 text holds one code point per element, so every element advances exactly one cell.
    for (const char32_t ch : line) put(x++, y, ch, fg, bg);
  }
  // Lines of a drawing, one string a row.
  void block(int x, int y, std::initializer_list<std::u32string_view> rows,
             TCOD_ColorRGBA fg = kWhite, TCOD_ColorRGBA bg = kBlack) {
    for (const std::u32string_view row : rows) text(x, y++, row, fg, bg);
  }

 private:
  TCOD_Console& console_;
};

void draw_sample(TCOD_Console& console) {
  Canvas canvas(console);

  // Every glyph of the sheet, by code page position, as the game's charmap sees it.
  for (int code = 0; code < 256; ++code) {
    // Tiles hold Unicode code points, not code page positions, hence the table lookup. Position
    // 0xB3 (179) lands at column 1 + 3 = 4, row 1 + 11 = 12.
    const int ch = TCOD_CHARMAP_CP437[code];
    canvas.put(1 + code % 16, 1 + code / 16, static_cast<char32_t>(ch), kWhite, rgb(0, 0, 60));
  }

  // After the ASCII rows come positions 0x80 to 0xAF, 0xE0 to 0xFE and the control pictures, in
  // code page order, which makes a wrong glyph easy to find in the grid on the left.
  canvas.block(
      19, 1,
      {U"Veskarod: the quick brown fox jumps over", U"THE LAZY DOG 0123456789 gjpqy @ Starting...",
       U"!\"#$%&'()*+,-./:;<=>?[\\]^_`{|}~",
       U"\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee"
       U"\u00ec\u00c4\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6"
       U"\u00dc\u00a2\u00a3\u00a5\u20a7\u0192",
       U"\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc"
       U"\u00a1\u00ab\u00bb \u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398"
       U"\u03a9\u03b4\u221e\u03c6\u03b5\u2229",
       U"\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f"
       U"\u00b2\u25a0",
       U"\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642"
       U"\u2640\u266a\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191"
       U"\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc\u2302"});

  // Frames: single, double and the mixed joins.
  canvas.block(19, 8,
               {U"┌──┤Message history├──┐", U"│ Starting...         │", U"│ You dig.            │",
                U"└─────────────────────┘"});
  // From left to right: all double, all single, double horizontals with single verticals, and
  // single horizontals with double verticals. Each frame has a crossing, four tees and four
  // corners of its kind.
  canvas.block(
      19, 13,
      {U"╔═══╦═══╗ ┌───┬───┐ ╒═══╤═══╕ ╓───╥───╖", U"║ A ║ B ║ │ a │ b │ │ x │ y │ ║ 1 ║ 2 ║",
       U"╠═══╬═══╣ ├───┼───┤ ╞═══╪═══╡ ╟───╫───╢", U"║   ║   ║ │   │   │ │   │   │ ║   ║   ║",
       U"╚═══╩═══╝ └───┴───┘ ╘═══╧═══╛ ╙───╨───╜"});
  canvas.block(
      19, 19,
      {U"╔════╤════╗ ┌──╖ ╓──┐ ▀▀▄▄ █▌▐█ ░░▒▒▓▓██", U"║    │    ║ │  ║ ║  │ ▀▀▄▄ █▌▐█ ░░▒▒▓▓██",
       U"╟────┼────╢ ╘══╝ ╚══╛ ▄▄▀▀ ▐██▌ ░░▒▒▓▓██", U"╚════╧════╝           ▄▄▀▀ ▐██▌ ░░▒▒▓▓██"});
  // Shades on colours, as a painted map might use them.
  for (int y = 0; y < 3; ++y) {
    // Three fields of 6 x 3 cells with a blank column between them, starting at columns 19, 26 and
    // 33. Several adjoining cells are needed to show whether the shade pattern runs on across cell
    // borders.
    for (int x = 0; x < 6; ++x) {
      canvas.put(19 + x, 24 + y, U'\u2591', rgb(200, 180, 90), rgb(102, 82, 51));
      canvas.put(26 + x, 24 + y, U'\u2592', rgb(0, 108, 217), rgb(3, 72, 143));
      canvas.put(33 + x, 24 + y, U'\u2593', rgb(30, 40, 0), rgb(20, 30, 0));
    }
  }

  // The grass as the game lays it: light shade everywhere, foregrounds drawn
  // between grass green and dark green, backgrounds shaded with noise.
  std::unique_ptr<TCOD_Noise, NoiseDeleter> noise{TCOD_noise_new(2, 0.5f, 5.0f, nullptr)};
  // This is the library's shared generator, so it is not deleted here.
  TCOD_random_t random = TCOD_random_get_instance();
  constexpr int kGrassTop = 28;
  // Covers rows 28 to 42 and columns 1 to 62, leaving a one-cell border at the sides and bottom.
  for (int y = kGrassTop; y < kHeight - 1; ++y) {
    for (int x = 1; x < kWidth - 1; ++x) {
      // Drawn afresh for each cell, so foregrounds speckle, while the background noise below
      // varies smoothly.
      const float fg_t = TCOD_random_get_float(random, 0.0f, 1.0f);
      // One unit of noise spans 20 cells. The array needs two elements to match the two dimensions
      // the noise was created with.
      float at[2] = {static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.05f};
      const float s = TCOD_noise_get_turbulence_ex(noise.get(), at, 2.0f, TCOD_NOISE_PERLIN);
      // Dividing by 1.2 scales the turbulence down to a blend factor: s = 0.6 gives 0.5, the
      // midpoint of the two greens.
      canvas.put(x, y, U'\u2591', lerp(kGrassGreen, kDarkGreen, fg_t),
                 lerp(kGrassGreen, kDarkGreen, s / 1.2f));
    }
  }
  // A walled yard with a door, a clue giver, an artefact and the player.
  canvas.block(6, kGrassTop + 3, {U"╔══════╗", U"║      ║", U"║      ║", U"╚══∩═══╝"}, kDarkGreen,
               kGrey);
  // Clears the yard's interior, columns 7 to 12 of rows 32 and 33, to plain grey. It must run
  // before the 'o' is put at column 9 of row 32, which it would otherwise erase.
  for (int y = kGrassTop + 4; y < kGrassTop + 6; ++y) {
    canvas.text(7, y, U"      ", kWhite, kGrey);
  }
  canvas.put(9, kGrassTop + 4, U'o', kDarkGreen, kGrey);
  canvas.put(20, kGrassTop + 6, U'!', rgb(255, 0, 0), kGrey);
  canvas.put(26, kGrassTop + 8, U'*', rgb(77, 77, 77), kWetMud);
  canvas.put(24, kGrassTop + 7, U'@', kWhite, rgb(60, 50, 30));
  canvas.text(34, kGrassTop + 5, U"A path of dry mud", kWhite, rgb(102, 82, 51));
  canvas.put(29, kGrassTop + 2, U'\u2302', kWhite, kGrassGreen);
}

}  // namespace

// The console is held by a unique_ptr so that it is also freed when rendering or writing throws.
void write_preview(const std::string& tileset_png, const std::string& preview_png) {
  std::unique_ptr<TCOD_Console, ConsoleDeleter> console{TCOD_console_new(kWidth, kHeight)};
  if (!console) throw std::runtime_error("cannot make a console");
  draw_sample(*console);
  write_png(render_console(tileset_png, *console), preview_png);
}

}  // namespace veskarod::tileset
