// Widgets drawn through the real tileset, pixel for pixel against reference
// pictures kept in tests/golden/. Rendering needs no window: libtcod draws a
// console onto an SDL surface in software.
//
// To make or renew the references after a deliberate change of look, run the
// tests with VESKAROD_UPDATE_GOLDEN=1 and look at the pictures before
// committing them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <libtcod/console.h>
#include <libtcod/image.h>
#include <libtcod/tileset.h>
#include <libtcod/tileset_render.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/colony_fixture.h"
#include "common/sdl_events.h"
#include "interface/colony_event_handler.h"
#include "interface/colony_panel.h"
#include "interface/placement_menus.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "shell/tileset.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_engine;

// Lets unique_ptr hand the surface back to SDL, which allocated it; a plain delete would not match
// that allocation. unique_ptr skips the deleter for a null pointer, so a failed render needs no
// extra test here.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct ImageDeleter {
  void operator()(TCOD_Image* image) const { TCOD_image_delete(image); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using ImagePtr = std::unique_ptr<TCOD_Image, ImageDeleter>;

const std::string GOLDEN_DIR = std::string(VESKAROD_TEST_SOURCE_DIR) + "/golden/";

// The console as the window would show it, one RGBA pixel per tileset pixel,
// through the tileset as the game loads it.
SurfacePtr render(const TCOD_Console& console) {
  // The tileset lives only for this call. That is enough, because the finished surface holds its
  // own pixels.
  const TilesetPtr tileset =
      load_tileset(std::string(VESKAROD_TEST_APP_DIR) + "/quorvel_12x12.png");
  // Starting from null makes libtcod allocate a surface of the right size. The SurfacePtr returned
  // below then owns it.
  SDL_Surface* surface = nullptr;
  // The null third argument means no cache of an earlier console, so every cell is drawn.
  // ADD_FAILURE records the error but does not return, which is why the caller still checks the
  // result for null.
  if (TCOD_tileset_render_to_surface(tileset.get(), &console, nullptr, &surface) < 0) {
    ADD_FAILURE() << "rendering failed: " << TCOD_get_error();
  }
  return SurfacePtr(surface);
}

const Uint8* pixel(const SDL_Surface& surface, int x, int y) {
  // Rows are stepped by pitch, in bytes, because SDL may pad them. With a pitch of 48, pixel (2,
  // 1) starts at byte 1 * 48 + 2 * 4 = 56. The 4 holds only for four-byte pixels, so the format is
  // asserted before this is used.
  return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
}

// Copies red, green and blue and drops alpha. A failed assertion returns from this function only,
// not from its caller.
void save_png(const SDL_Surface& surface, const std::string& path) {
  const ImagePtr image(TCOD_image_new(surface.w, surface.h));
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      const Uint8* p = pixel(surface, x, y);
      TCOD_image_put_pixel(image.get(), x, y, TCOD_ColorRGB{p[0], p[1], p[2]});
    }
  }
  ASSERT_EQ(TCOD_image_save(image.get(), path.c_str()), TCOD_E_OK) << path;
}

// Compares the rendered console with the reference `name`.png.
void expect_matches_golden(const TCOD_Console& console, const std::string& name) {
  const SurfacePtr surface = render(console);
  // ASSERT macros leave only this function, so it has to return void, and the tests call it as
  // their last statement.
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
  const std::string reference_path = GOLDEN_DIR + name + ".png";
  const char* update = std::getenv("VESKAROD_UPDATE_GOLDEN");
  // Just the exact value 1 writes references; unset, empty or 0 compares as usual. This comes
  // before the existence check so that a picture can be made for the first time. The skip keeps
  // such a run from looking like a passed comparison.
  if (update != nullptr && std::string(update) == "1") {
    save_png(*surface, reference_path);
    GTEST_SKIP() << "reference written: " << reference_path;
  }
  ASSERT_TRUE(std::filesystem::exists(reference_path)) << "no reference " << reference_path;
  const ImagePtr reference(TCOD_image_load(reference_path.c_str()));
  ASSERT_NE(reference, nullptr) << reference_path;
  int width = 0;
  int height = 0;
  TCOD_image_get_size(reference.get(), &width, &height);
  // Sizes must agree before the loop, which reads both pictures at the same coordinates. If tiles
  // are 12 by 12 pixels, a 16 by 15 console has to give 192 by 180.
  ASSERT_EQ(width, surface->w);
  ASSERT_EQ(height, surface->h);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Uint8* got = pixel(*surface, x, y);
      const TCOD_ColorRGB want = TCOD_image_get_pixel(reference.get(), x, y);
      // There is no tolerance: one channel off by one makes the pixel differ. Alpha is left out,
      // as the saved pictures do not carry it.
      if (got[0] != want.r || got[1] != want.g || got[2] != want.b) {
        ++differing;
      }
    }
  }
  if (differing > 0) {
    // The picture goes to the working directory under another name, so the reference stays
    // untouched and the two can be laid side by side.
    const std::string actual =
        std::filesystem::current_path().string() + "/" + name + ".actual.png";
    save_png(*surface, actual);
    ADD_FAILURE() << differing << " pixels differ from " << reference_path << "; got " << actual;
  }
}

// The menu window alone, cut out of the full picture it is drawn over.
tcod::ConsolePtr menu_window(PlacementMenu& menu) {
  const tcod::ConsolePtr screen = tcod::new_console(75, 52);
  menu.on_render(*screen);
  tcod::ConsolePtr window = tcod::new_console(16, 15);
  // The window covers columns 29 to 44 and rows 19 to 33, 16 by 15 cells. If the menu changes its
  // size or place, these numbers and the size of the cut must change with it.
  TCOD_console_blit(screen.get(), 29, 19, 16, 15, window.get(), 0, 0, 1.0f, 1.0f);
  return window;
}

TEST(GoldenImageTest, PropMenu) {
  const auto engine = make_bare_engine();
  PropPlacer menu(*engine, {30, 30});
  expect_matches_golden(*menu_window(menu), "prop_menu");
}

TEST(GoldenImageTest, RoomMenu) {
  const auto engine = make_bare_engine();
  RoomPlacer menu(*engine, {{30, 30}});
  // The third entry is chosen so that the picture shows the cursor away from its starting row.
  menu.selection = 2;
  expect_matches_golden(*menu_window(menu), "room_menu");
}

TEST(GoldenImageTest, ButtonWithAndWithoutThePointer) {
  // Two buttons of twelve columns, from 1 and from 13, touch without overlapping and leave a
  // margin of one cell: 1 + 12 + 12 + 1 = 26 columns, 1 + 5 + 1 = 7 rows.
  const tcod::ConsolePtr console = tcod::new_console(26, 7);
  Button plain(1, 1, 12, 5, "Vespers", nullptr);
  Button hovered(13, 1, 12, 5, "Compline", nullptr);
  hovered.mouseover = true;
  plain.render(*console);
  hovered.render(*console);
  expect_matches_golden(*console, "buttons");
}

TEST(GoldenImageTest, ColonyPanelPausedWithThePointerOnAButton) {
  const auto engine = make_bare_engine();
  // The handler must be set before the events below, since they go to whichever mode is current.
  engine->set_event_handler(std::make_unique<ColonyEventHandler>(*engine));
  add_tool_buttons(*engine->ui, ColonyPanel::BUTTONS_CORNER);
  ColonyPanel panel(*engine);
  engine->event_handler().handle_event(sdl_events::key(SDLK_r));
  engine->event_handler().handle_event(sdl_events::motion(80, 8));
  const tcod::ConsolePtr screen = tcod::new_console(COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS);
  // Fixed figures instead of live ones keep the picture the same on each run.
  panel.render(*screen, {60, "1x", true, 5, 7, 3});
  tcod::ConsolePtr cut = tcod::new_console(ColonyPanel::WIDTH, COLONY_CONSOLE_ROWS);
  TCOD_console_blit(screen.get(), ColonyPanel::LEFT, 0, cut->w, cut->h, cut.get(), 0, 0, 1.0f,
                    1.0f);
  expect_matches_golden(*cut, "colony_panel");
}

}  // namespace
}  // namespace veskarod
