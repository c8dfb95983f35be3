// Renders a sample screen through a tileset image, headless, to check the
// glyphs by eye: text, frames, blocks and shades, and the game's grass.
#pragma once

#include <string>

namespace veskarod::tileset {

// Loads `tileset_png` the way the game does and writes the rendered sample
// console, at one pixel per tileset pixel, to `preview_png`. Throws on failure.
void write_preview(const std::string& tileset_png, const std::string& preview_png);

}  // namespace veskarod::tileset
