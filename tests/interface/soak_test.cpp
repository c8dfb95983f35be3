// Drives a windowless engine with a long, seeded stream of random key and
// pointer events and checks the world's invariants after every batch.
#include <gtest/gtest.h>

#include <random>

#include "common/world_fixture.h"
#include "interface/input_handlers.h"

namespace veskarod {
namespace {

// Of ten equally likely kinds, six are key presses, two pointer motions, one a button press and
// one a release. The arrows stand twice in the table, so they make up half of the 16 key entries.
SDL_Event random_event(std::mt19937& rng) {
  static constexpr SDL_Keycode keys[] = {SDLK_UP,     SDLK_DOWN,     SDLK_LEFT, SDLK_RIGHT,
                                         SDLK_UP,     SDLK_DOWN,     SDLK_LEFT, SDLK_RIGHT,
                                         SDLK_d,      SDLK_v,        SDLK_HOME, SDLK_END,
                                         SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_a,    SDLK_RETURN};
  SDL_Event event{};
  const int kind = std::uniform_int_distribution<int>{0, 9}(rng);
  if (kind < 6) {
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym =
        keys[std::uniform_int_distribution<std::size_t>{0, std::size(keys) - 1}(rng)];
  } else {
    event.type = kind < 8 ? SDL_MOUSEMOTION : (kind == 8 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    // The ranges are inclusive and span the cells of a 75 x 52 console.
    const int x = std::uniform_int_distribution<int>{0, 74}(rng);
    const int y = std::uniform_int_distribution<int>{0, 51}(rng);
    if (event.type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.x = x;
      event.button.y = y;
    }
  }
  return event;
}

TEST(Soak, HundredThousandRandomEventsKeepTheWorldSound) {
  const auto engine = testing::make_engine(2024);
  // The fixed seed makes the event stream repeat from run to run with the same standard library.
  std::mt19937 rng(2024);
  const GameMap& map = *engine->game_map;
  int events = 0;
  // Stdout gets a line per refused move; keep the test's output readable.
  ::testing::internal::CaptureStdout();
  while (events < 100'000) {
    // The handler is asked for anew for each batch, then kept for the whole batch.
    EventHandler& mode = engine->event_handler();
    const int batch = std::uniform_int_distribution<int>{1, 8}(rng);
    // The inner loop counts the events, so the last batch may overshoot: from 99,999, a batch of 8
    // ends at 100,007.
    for (int i = 0; i < batch; ++i, ++events) {
      mode.handle_event(random_event(rng));
    }
    engine->update();
    const Actor& player = engine->player();
    // Has to pass before the tile lookup below, which needs a position on the map.
    ASSERT_TRUE(map.in_bounds(player.x, player.y)) << "after " << events << " events";
    ASSERT_TRUE(map.tile(player.x, player.y).walkable) << "after " << events << " events";
    ASSERT_GE(engine->map_render_x, 0);
    ASSERT_LE(engine->map_render_x, 127);
    ASSERT_GE(engine->map_render_y, 0);
    ASSERT_LE(engine->map_render_y, 100);
    ASSERT_FALSE(engine->quit_requested());
  }
  ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace veskarod
