// Reads a screenshot of the game window (binary PPM, 900 x 624) and answers
// questions about its console cells, printing one line per check.
//
//   screen_probe size FILE                       -> "900x624"
//   screen_probe glyph FILE TILESET CX CY CODE [SCALE OX OY]
//                                                -> exit 0 when cell (CX, CY)
//        shows glyph CODE (a code point) in a light colour over its background;
//        with SCALE, each glyph pixel is SCALE x SCALE screen pixels and the
//        console's top-left corner is at pixel (OX, OY)
//   screen_probe black-rect FILE X Y W H         -> exit 0 when every pixel of
//        the rectangle is black
//   screen_probe frame FILE                      -> exit 0 when the one-cell
//        border of the console is black and the viewport inside it is not
//   screen_probe column-shift A B                -> exit 0 when B is A's map
//        area moved left by exactly one cell
//   screen_probe text FILE CX CY TEXT            -> exit 0 when the cells from
//        (CX, CY) show TEXT (light glyphs matching the tileset)
//   screen_probe same-rect A B X Y W H           -> exit 0 when the cell
//        rectangles of the two shots are identical
#include <libtcod/tileset.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int CELL = 12;

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Shot read_ppm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Header fields separated by whitespace, with '#' comments in between.
  const auto next_field = [&in]() {
    std::string field;
    while (in >> field && field[0] == '#') {
      std::string rest;
      std::getline(in, rest);
    }
    return field;
  };
  Shot shot;
  const std::string magic = next_field();
  shot.width = std::atoi(next_field().c_str());
  shot.height = std::atoi(next_field().c_str());
  const int max = std::atoi(next_field().c_str());
  in.get();
  if (!in || magic != "P6" || max != 255) {
    throw std::runtime_error("not a binary PPM: " + path);
  }
  shot.rgb.resize(static_cast<std::size_t>(shot.width * shot.height * 3));
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  if (!in) {
    throw std::runtime_error("truncated PPM: " + path);
  }
  return shot;
}

// The glyph's coverage mask from the tileset, 0..255 per pixel.
std::array<int, CELL * CELL> glyph_mask(const std::string& tileset_path, int code_point) {
  TCOD_Tileset* tileset = TCOD_tileset_load(tileset_path.c_str(), 16, 16, 256, TCOD_CHARMAP_CP437);
  if (tileset == nullptr) {
    throw std::runtime_error("cannot load tileset " + tileset_path);
  }
  std::vector<TCOD_ColorRGBA> pixels(CELL * CELL);
  const TCOD_Error error = TCOD_tileset_get_tile_(tileset, code_point, pixels.data());
  TCOD_tileset_delete(tileset);
  if (error < 0) {
    throw std::runtime_error("the tileset has no glyph " + std::to_string(code_point));
  }
  std::array<int, CELL * CELL> mask{};
  for (int i = 0; i < CELL * CELL; ++i) {
    mask[static_cast<std::size_t>(i)] = pixels[static_cast<std::size_t>(i)].a;
  }
  return mask;
}

int brightness(const std::array<int, 3>& c) { return c[0] + c[1] + c[2]; }

// Where the console lies in the shot: the size of one glyph pixel on screen
// and the pixel of the console's top-left corner.
struct Layout {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// A cell shows a glyph when its covered pixels are lighter than its uncovered
// ones, and the uncovered ones are uniform.
bool cell_shows(const Shot& shot, int cx, int cy, const std::array<int, CELL * CELL>& mask,
                const Layout& layout = {}) {
  const int size = CELL * layout.scale;
  if (layout.x + (cx + 1) * size > shot.width || layout.y + (cy + 1) * size > shot.height) {
    return false;
  }
  int lit_min = 1000;
  int dark_max = -1;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const int a = mask[static_cast<std::size_t>(py / layout.scale * CELL + px / layout.scale)];
      const int b = brightness(shot.at(layout.x + cx * size + px, layout.y + cy * size + py));
      if (a >= 200) lit_min = std::min(lit_min, b);
      if (a == 0) dark_max = std::max(dark_max, b);
    }
  }
  return lit_min > dark_max + 60 && lit_min >= 400;
}

bool black_cell(const Shot& shot, int cx, int cy) {
  for (int py = 0; py < CELL; ++py)
    for (int px = 0; px < CELL; ++px)
      if (brightness(shot.at(cx * CELL + px, cy * CELL + py)) > 0) return false;
  return true;
}

bool same_cell(const Shot& a, int ax, int ay, const Shot& b, int bx, int by) {
  for (int py = 0; py < CELL; ++py)
    for (int px = 0; px < CELL; ++px)
      if (a.at(ax * CELL + px, ay * CELL + py) != b.at(bx * CELL + px, by * CELL + py))
        return false;
  return true;
}

int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "size" && argc == 3) {
    const Shot shot = read_ppm(argv[2]);
    std::cout << shot.width << "x" << shot.height << "\n";
    return 0;
  }
  if (command == "glyph" && (argc == 7 || argc == 10)) {
    const Shot shot = read_ppm(argv[2]);
    Layout layout;
    if (argc == 10) {
      layout = {std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9])};
    }
    const bool shown = cell_shows(shot, std::atoi(argv[4]), std::atoi(argv[5]),
                                  glyph_mask(argv[3], std::atoi(argv[6])), layout);
    std::cout << (shown ? "glyph shown" : "glyph not shown") << "\n";
    return shown ? 0 : 1;
  }
  if (command == "frame" && argc == 3) {
    const Shot shot = read_ppm(argv[2]);
    const int columns = shot.width / CELL;
    const int rows = shot.height / CELL;
    int border_lit = 0;
    int inside_black = 0;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        const bool border = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
        const bool black = black_cell(shot, x, y);
        if (border && !black) ++border_lit;
        if (!border && black) ++inside_black;
      }
    }
    std::cout << "border cells lit: " << border_lit << ", viewport cells black: " << inside_black
              << "\n";
    return border_lit == 0 && inside_black == 0 ? 0 : 1;
  }
  if (command == "column-shift" && argc == 4) {
    const Shot a = read_ppm(argv[2]);
    const Shot b = read_ppm(argv[3]);
    // Compare the rows away from the player: cell (x + 1) of A equals cell x
    // of B across the viewport.
    int mismatched = 0;
    int unchanged = 0;
    for (int y = 1; y <= 20; ++y) {
      for (int x = 1; x < 73; ++x) {
        if (!same_cell(a, x + 1, y, b, x, y)) ++mismatched;
        if (same_cell(a, x, y, b, x, y)) ++unchanged;
      }
    }
    std::cout << "cells not shifted: " << mismatched << ", cells unchanged in place: " << unchanged
              << "\n";
    return mismatched == 0 ? 0 : 1;
  }
  if (command == "text" && argc == 7) {
    const Shot shot = read_ppm(argv[2]);
    const std::string text = argv[6];
    const int cx = std::atoi(argv[4]);
    const int cy = std::atoi(argv[5]);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      if (!cell_shows(shot, cx + static_cast<int>(i), cy,
                      glyph_mask(argv[3], static_cast<unsigned char>(text[i])))) {
        std::cout << "text differs at column " << cx + static_cast<int>(i) << "\n";
        return 1;
      }
    }
    std::cout << "text shown\n";
    return 0;
  }
  if (command == "black-rect" && argc == 7) {
    const Shot shot = read_ppm(argv[2]);
    const int x0 = std::atoi(argv[3]);
    const int y0 = std::atoi(argv[4]);
    const int w = std::atoi(argv[5]);
    const int h = std::atoi(argv[6]);
    if (x0 < 0 || y0 < 0 || x0 + w > shot.width || y0 + h > shot.height) {
      std::cout << "the rectangle is not inside the shot\n";
      return 1;
    }
    int lit = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (brightness(shot.at(x, y)) > 0) ++lit;
    std::cout << "pixels not black: " << lit << "\n";
    return lit == 0 ? 0 : 1;
  }
  if (command == "same-rect" && argc == 8) {
    const Shot a = read_ppm(argv[2]);
    const Shot b = read_ppm(argv[3]);
    const int x0 = std::atoi(argv[4]);
    const int y0 = std::atoi(argv[5]);
    const int w = std::atoi(argv[6]);
    const int h = std::atoi(argv[7]);
    int different = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (!same_cell(a, x, y, b, x, y)) ++different;
    std::cout << "cells different: " << different << "\n";
    return different == 0 ? 0 : 1;
  }
  std::cerr << "usage: see the comment at the top of screen_probe.cpp\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "screen_probe: " << error.what() << "\n";
    return 2;
  }
}
