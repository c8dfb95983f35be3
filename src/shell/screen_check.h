#pragma once

#include <optional>
#include <string>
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

// Why SDL's video does not start as asked, with SDL's own reason: the
// driver named in SDL's video-driver hint (or SDL_VIDEODRIVER) is named.
// Nothing when it starts; it is then stopped again at once. For after a
// window failed to open: libtcod's report of that lists every driver SDL
// knows, on many lines, and not the one asked for first.
std::optional<std::string> video_start_failure();

}  // namespace veskarod
