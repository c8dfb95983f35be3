#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "benchmark_run.h"
#include "colony_run.h"
#include "command_line.h"
#include "platform/application_path.h"
#include "platform/one_line.h"
#include "platform/standard_descriptors.h"
#include "shell/run_game.h"

namespace {
constexpr const char* PROGRAM = "veskarod-colony";
}  // namespace

int main(int argc, char** argv) {
  // As the game does, before anything opens a file: a descriptor among 0, 1
  // and 2 left closed would go to the X connection.
  veskarod::open_standard_descriptors();
  // A diagnostic line written to a reader that has gone just fails.
  std::signal(SIGPIPE, SIG_IGN);
  namespace colony = veskarod::colony_program;
  const colony::Options options =
      colony::parse_command_line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (options.request) {
    case colony::Options::Request::REFUSED:
      std::cerr << PROGRAM << ": " << veskarod::one_line(options.problem) << "; "
                << colony::usage_line(PROGRAM) << std::endl;
      return 2;
    case colony::Options::Request::HELP:
      std::cout << colony::usage_line(PROGRAM) << std::endl;
      return 0;
    case colony::Options::Request::VERSION:
      std::cout << PROGRAM << ' ' << VESKAROD_VERSION << std::endl;
      return 0;
    case colony::Options::Request::BENCHMARK:
      return colony::benchmark_program(PROGRAM, options, veskarod::get_app_path, std::cout,
                                       std::cerr);
    case colony::Options::Request::RUN:
      break;
  }
  colony::ColonyRun run;
  return veskarod::run_game(colony::colony_program(options, run), veskarod::get_app_path, std::cerr,
                            veskarod::open_game_window);
}
