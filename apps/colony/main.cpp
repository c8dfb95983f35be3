#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "benchmark_run.h"
#include "colony_run.h"
#include "command_line.h"
#include "platform/application_path.h"
#include "platform/line_writer.h"
#include "platform/one_line.h"
#include "platform/queued_stdout.h"
#include "platform/standard_descriptors.h"
#include "shell/run_game.h"

namespace {
constexpr const char* PROGRAM = "veskarod-colony";
// How long the lines still queued when the window closes may wait for a
// reader that takes none of them.
constexpr std::chrono::seconds WINDOW_CLOSE_PATIENCE{1};
}  // namespace

int main(int argc, char** argv) {
  // As the game does, before anything opens a file: a descriptor among 0, 1
  // and 2 left closed would go to the X connection.
  const veskarod::ClosedDescriptors closed = veskarod::open_standard_descriptors();
  // A line written to a reader that has gone just fails.
  std::signal(SIGPIPE, SIG_IGN);
  namespace colony = veskarod::colony_program;
  const colony::Options options =
      colony::parse_command_line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  // From here on standard output is written off this thread, so a reader
  // that stops reading never holds up the frames; lines that fail to go are
  // told on standard error at the end.
  veskarod::QueuedStdout output(closed.output);
  // Without a window the end waits for the reader to take every line.
  veskarod::LineWriter::Patience patience;
  int status = 0;
  switch (options.request) {
    case colony::Options::Request::REFUSED:
      std::cerr << PROGRAM << ": " << veskarod::one_line(options.problem) << "; "
                << colony::usage_line(PROGRAM) << std::endl;
      status = 2;
      break;
    case colony::Options::Request::HELP:
      output.kept() << colony::usage_line(PROGRAM) << '\n';
      break;
    case colony::Options::Request::VERSION:
      output.kept() << PROGRAM << ' ' << VESKAROD_VERSION << '\n';
      break;
    case colony::Options::Request::BENCHMARK:
      status = colony::benchmark_program(PROGRAM, options, veskarod::get_app_path, output.kept(),
                                         std::cerr);
      break;
    case colony::Options::Request::RUN: {
      // The save to resume is read, and where to save is known, before
      // anything else: a bad one stops the start before the window opens.
      colony::ColonyStart start;
      std::string save_to;
      try {
        start = colony::colony_start(options);
        save_to = colony::save_path(options);
      } catch (const std::exception& error) {
        std::cerr << PROGRAM << ": " << veskarod::one_line(error.what()) << std::endl;
        status = 1;
        break;
      }
      colony::ColonyRun run;
      run.keep_saves(colony::ColonySaver(save_to, start.seed), std::cerr);
      status = veskarod::run_game(colony::colony_program(options, run, std::move(start)),
                                  veskarod::get_app_path, std::cerr, veskarod::open_game_window);
      // Closed, the window does not wait long on a reader that takes nothing.
      patience = WINDOW_CLOSE_PATIENCE;
      break;
    }
  }
  return std::max(status, output.close(PROGRAM, patience, std::cerr));
}
