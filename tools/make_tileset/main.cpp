// make_tileset: writes the game's 16 x 16 glyph sheet of 12 x 12 pixel glyphs
// in code page 437 order, from two TrueType fonts (a monospaced one for text,
// another for the pictures of the control positions) and the glyphs drawn in
// drawn_glyphs.cpp. --preview also renders a sample screen through the result.
//
//   make_tileset [--size PX] [--baseline ROW] [--widen FACTOR]
//                [--preview PREVIEW.png] OUTPUT.png TEXT_FONT.ttf SYMBOL_FONT.ttf

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "font_glyphs.h"
#include "png_writer.h"
#include "preview.h"
#include "tileset_sheet.h"

namespace {

struct Options {
  veskarod::tileset::FontSettings font;
  std::string preview;
  std::string output;
  std::vector<std::string> fonts;
};

Options parse(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--size" && has_value) {
      options.font.pixel_size = std::stoi(std::string(args[++i]));
    } else if (arg == "--baseline" && has_value) {
      options.font.baseline = std::stoi(std::string(args[++i]));
    } else if (arg == "--widen" && has_value) {
      options.font.widen = std::stod(std::string(args[++i]));
    } else if (arg == "--preview" && has_value) {
      options.preview = args[++i];
    } else if (arg.starts_with("--")) {
      throw std::runtime_error("unknown option " + std::string(arg));
    } else if (options.output.empty()) {
      options.output = arg;
    } else {
      options.fonts.emplace_back(arg);
    }
  }
  if (options.output.empty() || options.fonts.size() != 2) {
    throw std::runtime_error(
        "usage: make_tileset [--size PX] [--baseline ROW] [--widen FACTOR] "
        "[--preview PREVIEW.png] OUTPUT.png TEXT_FONT.ttf SYMBOL_FONT.ttf");
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parse(argc, argv);
    const veskarod::tileset::FontGlyphs font(options.fonts[0], options.fonts[1], options.font);
    veskarod::tileset::write_png(veskarod::tileset::build_sheet(font), options.output);
    if (!options.preview.empty()) {
      veskarod::tileset::write_preview(options.output, options.preview);
    }
  } catch (const std::exception& error) {
    std::cerr << "make_tileset: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
