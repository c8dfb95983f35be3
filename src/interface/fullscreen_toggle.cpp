#include "interface/fullscreen_toggle.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/diagnostics.h"

namespace veskarod {

namespace {

// The window named by a window's _NET_SUPPORTING_WM_CHECK property, or None.
::Window supporting_window(Display* display, ::Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ::Window found = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    found = static_cast<::Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return found;
}

// Asking a window that has gone away is an error, which Xlib's own handler
// would end the program for; here it only means "no".
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

FullscreenBy fullscreen_by(SDL_Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return FullscreenBy::window_manager;
  }
  // A window manager that keeps to the EWMH names, on the root window, a
  // window of its own that names itself the same way; one that has gone
  // leaves the root's property behind, pointing to a window that is no more.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return FullscreenBy::game;
  const ::Window manager = supporting_window(display, DefaultRootWindow(display), check);
  if (manager == None) return FullscreenBy::game;
  XSync(display, False);
  const auto previous_handler = XSetErrorHandler(ignore_x_error);
  const bool alive = supporting_window(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous_handler);
  return alive ? FullscreenBy::window_manager : FullscreenBy::game;
}

void FullscreenToggle::toggle(SDL_Window& window) {
  // Going back is done the way going fullscreen was.
  toggle(window, covering_from_ ? FullscreenBy::game : fullscreen_by(window));
}

void FullscreenToggle::toggle(SDL_Window& window, FullscreenBy by) {
  if (covering_from_) {
    SDL_SetWindowPosition(&window, covering_from_->x, covering_from_->y);
    SDL_SetWindowSize(&window, covering_from_->width, covering_from_->height);
    covering_from_.reset();
    return;
  }
  const Uint32 flags = SDL_GetWindowFlags(&window);
  if ((flags & SDL_WINDOW_FULLSCREEN) != 0) {
    if (SDL_SetWindowFullscreen(&window, 0) != 0) {
      print_diagnostic(std::string("Cannot leave fullscreen: ") + SDL_GetError());
      return;
    }
    // A window manager gives the window its old size back by itself; where
    // there is none (SDL's dummy driver), nothing else would.
    if (windowed_size_) {
      SDL_SetWindowSize(&window, windowed_size_->first, windowed_size_->second);
    }
    return;
  }
  if (by == FullscreenBy::game) {
    // SDL would mark the window fullscreen and lay the picture out for the
    // whole display while the X window kept its size: the window is laid
    // over the display instead, as a window manager would.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(&window), &display) != 0) {
      print_diagnostic(std::string("Cannot go fullscreen: ") + SDL_GetError());
      return;
    }
    Placement from;
    SDL_GetWindowPosition(&window, &from.x, &from.y);
    SDL_GetWindowSize(&window, &from.width, &from.height);
    covering_from_ = from;
    SDL_SetWindowPosition(&window, display.x, display.y);
    SDL_SetWindowSize(&window, display.w, display.h);
    return;
  }
  windowed_size_.reset();
  if ((flags & SDL_WINDOW_MAXIMIZED) == 0) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&window, &width, &height);
    windowed_size_.emplace(width, height);
  }
  if (SDL_SetWindowFullscreen(&window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    print_diagnostic(std::string("Cannot go fullscreen: ") + SDL_GetError());
  }
}

}  // namespace veskarod
