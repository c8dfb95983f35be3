#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veskarod::colony_program {

// The most brothers the command line takes.
inline constexpr std::size_t MOST_BROTHERS = 100'000;
// The most frames a benchmark runs: at 60 a second of play, over four and a
// half hours of it.
inline constexpr std::size_t MOST_BENCHMARK_TICKS = 1'000'000;

// What the command line asks for.
struct Options {
  // BENCHMARK runs the colony without a window for `ticks` frames.
  enum class Request { RUN, BENCHMARK, HELP, VERSION, REFUSED };
  Request request = Request::RUN;
  // Twelve unless given.
  std::size_t brothers = 12;
  // The pace the colony starts at: 1, 2, 4 or 8 (x); 1 unless given.
  int pace = 1;
  // The benchmark's frames; 0 unless it is asked for.
  std::size_t ticks = 0;
  // The seed of the colony's random source; drawn at the start unless given.
  std::optional<std::uint64_t> seed;
  // RESUME_LAST resumes the save this run saves to, RESUME_FILE the one
  // named by `load`; NEW starts a new colony.
  enum class Start { NEW, RESUME_LAST, RESUME_FILE };
  Start start = Start::NEW;
  std::string load;
  // Where this run saves; the default place unless given.
  std::optional<std::string> save;
  // Why the command line was refused; empty otherwise.
  std::string problem;
  friend bool operator==(const Options&, const Options&) = default;
};

// Reads the arguments after the program's name: `--brothers N` (also
// `--brothers=N`), `--pace P` (also `--pace=P`), `--benchmark TICKS` (also
// `--benchmark=TICKS`), `--seed S`, `--load FILE`, `--save FILE` (each also
// with "="), `--continue`, `--help`,
// `--version`; of an option with a number given more than once, the last one
// counts. N is a whole number of decimal digits from 0 to MOST_BROTHERS,
// P one of 1, 2, 4 and 8, TICKS one from 1 to MOST_BENCHMARK_TICKS, S one
// from 0 to 2^64 - 1, FILE any text but an empty one. `--continue` and
// `--load` exclude each other, and a resumed colony takes neither
// `--brothers` nor `--seed`, as the save has both.
// Anything else refuses the whole command line. Help comes before the version, and both before the
// benchmark, when more than one is asked for.
Options parse_command_line(const std::vector<std::string>& arguments);

// The one line of usage, without its line break.
std::string usage_line(const std::string& program);

}  // namespace veskarod::colony_program
