#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace veskarod::colony_program {

// The most brothers the command line takes.
inline constexpr std::size_t MOST_BROTHERS = 100'000;

// What the command line asks for.
struct Options {
  enum class Request { RUN, HELP, VERSION, REFUSED };
  Request request = Request::RUN;
  // Twelve unless given.
  std::size_t brothers = 12;
  // Why the command line was refused; empty otherwise.
  std::string problem;
  friend bool operator==(const Options&, const Options&) = default;
};

// Reads the arguments after the program's name: `--brothers N` (also
// `--brothers=N`, the last one given counting), `--help`, `--version`. N is
// a whole number of decimal digits from 0 to MOST_BROTHERS. Anything else
// refuses the whole command line. Help comes before the version when both
// are asked for.
Options parse_command_line(const std::vector<std::string>& arguments);

// The one line of usage, without its line break.
std::string usage_line(const std::string& program);

}  // namespace veskarod::colony_program
