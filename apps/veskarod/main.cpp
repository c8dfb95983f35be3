#include <csignal>
#include <iostream>
#include <memory>

#include "platform/application_path.h"
#include "platform/standard_descriptors.h"
#include "shell/monastery_scenario.h"
#include "shell/run_game.h"

int main() {
  // Before anything opens a file: a descriptor among 0, 1 and 2 left closed
  // would go to the next file opened, the X connection, and every line
  // written to that stream would land in the X protocol.
  veskarod::open_standard_descriptors();
  // With its output piped into a reader that has gone (head, a closed
  // terminal), a diagnostic line would end the game by SIGPIPE; ignored, the
  // write just fails and the stream drops what follows.
  std::signal(SIGPIPE, SIG_IGN);
  const veskarod::Program game{
      .name = "veskarod",
      .scenario = [] { return std::make_unique<veskarod::MonasteryScenario>(); },
      .window = veskarod::GAME_WINDOW,
  };
  return veskarod::run_game(game, veskarod::get_app_path, std::cerr, veskarod::open_game_window);
}
