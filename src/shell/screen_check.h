#pragma once

#include <string_view>

namespace veskarod {

// True for SDL's video drivers that draw into memory and show nothing on a
// screen.
bool is_screenless_driver(std::string_view driver);

// Throws std::runtime_error when SDL's video is running on a screenless
// driver that nobody asked for: SDL falls back to one by itself when it
// reaches no display, and the game would then run with no window to see.
// A driver named in SDL's video-driver hint (or SDL_VIDEODRIVER) is taken as
// wanted, whichever it is.
void require_screen();

}  // namespace veskarod
