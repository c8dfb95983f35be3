// Starts a program and reports, in milliseconds from just before its exec,
// when its 900 x 624 top-level window is mapped and when that window first
// holds a drawn picture (any two pixels of console row 1 differ; run the X
// server with a black root, -br, so that an undrawn window reads as
// uniform). Then ends the program with SIGTERM.
//
// Usage: first_frame_watch TIMEOUT_SECONDS COMMAND [ARG ...]
// Prints one line "map_ms frame_ms"; exits 1 on time-out or early exit.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A window that is not viewable yet makes XGetImage fail; that only means
// "not drawn yet", so X errors are not fatal here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Both programs draw on console row 1 (pixel rows 12 to 23 of the 12 x 12
// glyph grid): the game its map view, the probe a line of text. Reading only
// that band keeps each look cheap for the X server, which is busy with the
// program's own frames at the same time.
constexpr int band_top = 12;
constexpr int band_height = 12;
// The game's window; anything smaller is a helper window of the toolkit.
constexpr int window_width = 900;
constexpr int window_height = 624;

bool is_drawn(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable || attributes.width < window_width ||
      attributes.height < window_height) {
    return false;
  }
  XImage* image = XGetImage(display, window, 0, band_top, static_cast<unsigned>(attributes.width),
                            band_height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  bool drawn = false;
  if (image->bits_per_pixel == 32) {
    // The common case, read straight from the buffer: XGetPixel per pixel
    // would make each look take milliseconds.
    const std::uint32_t mask = 0x00FFFFFFu;
    std::uint32_t first = 0;
    std::memcpy(&first, image->data, sizeof first);
    for (int y = 0; y < image->height && !drawn; ++y) {
      const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
      for (int x = 0; x < image->width; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        if (((pixel ^ first) & mask) != 0) {
          drawn = true;
          break;
        }
      }
    }
  } else {
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height && !drawn; ++y) {
      for (int x = 0; x < image->width; ++x) {
        if (XGetPixel(image, x, y) != first) {
          drawn = true;
          break;
        }
      }
    }
  }
  XDestroyImage(image);
  return drawn;
}

void end_child(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TIMEOUT_SECONDS COMMAND [ARG ...]\n", argv[0]);
    return 2;
  }
  const auto timeout = std::chrono::seconds(std::atoi(argv[1]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame_watch: cannot open the X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_error);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("first_frame_watch: exec");
    _exit(127);
  }
  const auto failed = [&](const char* why) {
    std::fprintf(stderr, "first_frame_watch: %s\n", why);
    end_child(child);
    return 1;
  };
  const auto child_gone = [&] { return waitpid(child, nullptr, WNOHANG) == child; };

  // Top-level windows mapped so far, with the time each was mapped. SDL may
  // map and drop helper windows before the real one, so every mapped window
  // is watched until one of them shows a picture.
  std::map<Window, Clock::time_point> mapped;
  const int fd = ConnectionNumber(display);
  std::optional<std::pair<Window, Clock::time_point>> shown;
  while (!shown) {
    if (Clock::now() - start > timeout) {
      return failed(mapped.empty() ? "timed out waiting for a window"
                                   : "timed out waiting for a drawn frame");
    }
    if (child_gone()) {
      std::fprintf(stderr, "first_frame_watch: the program ended before drawing\n");
      return 1;
    }
    while (XPending(display) != 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root) {
        mapped.emplace(event.xmap.window, Clock::now());
      } else if (event.type == UnmapNotify && event.xunmap.event == root) {
        mapped.erase(event.xunmap.window);
      } else if (event.type == DestroyNotify && event.xdestroywindow.event == root) {
        mapped.erase(event.xdestroywindow.window);
      }
    }
    for (const auto& [window, when] : mapped) {
      if (is_drawn(display, window)) {
        shown.emplace(window, when);
        break;
      }
    }
    if (shown) {
      break;
    }
    if (mapped.empty()) {
      // Nothing to look at: sleep until the server says something.
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timeval wait{0, 20000};
      select(fd + 1, &readable, nullptr, nullptr, &wait);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  const Clock::time_point drawn = Clock::now();
  std::printf("%.1f %.1f\n", ms_between(start, shown->second), ms_between(start, drawn));
  std::fflush(stdout);
  end_child(child);
  XCloseDisplay(display);
  return 0;
}
