/*
 * Judges from SDL's driver hint and the driver in use whether a window can be seen. One check
 * expects video to be running already and throws; the other starts and stops video itself to put a
 * failure into words.
 */
#include "shell/screen_check.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace veskarod {

bool is_screenless_driver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

void require_screen() {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (wanted != nullptr && *wanted != '\0') {
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) {
    throw std::runtime_error("cannot open the window: SDL's video is not running");
  }
  if (is_screenless_driver(driver)) {
    throw std::runtime_error(
        "cannot open the window: no display (SDL reached no X11 or Wayland server and fell back "
        "to its \"" +
        std::string(driver) + "\" video driver; set DISPLAY to a running X server)");
  }
}

std::optional<std::string> video_start_failure() {
  if (SDL_VideoInit(nullptr) == 0) {
    // Balances the successful start, so the probe leaves no video of its own running.
    SDL_VideoQuit();
    return std::nullopt;
  }
  // Copied at once, since later SDL calls may overwrite the buffer behind SDL_GetError.
  const std::string reason = SDL_GetError();
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (wanted != nullptr && *wanted != '\0') {
    return "SDL's video driver \"" + std::string(wanted) + "\" does not start (" + reason + ")";
  }
  return "SDL's video does not start (" + reason + ")";
}

}  // namespace veskarod
