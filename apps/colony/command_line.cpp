#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace veskarod::colony_program {

namespace {

constexpr std::string_view BROTHERS = "--brothers";

// The count N stands for, or nothing when N is no whole number in range. The
// digits are read one by one, so no length of them overflows.
bool read_count(const std::string& text, std::size_t& count) {
  if (text.empty() || !std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return false;
  }
  std::size_t value = 0;
  for (const char digit : text) {
    value = value * 10 + static_cast<std::size_t>(digit - '0');
    if (value > MOST_BROTHERS) {
      return false;
    }
  }
  count = value;
  return true;
}

Options refused(std::string problem) {
  Options options;
  options.request = Options::Request::REFUSED;
  options.problem = std::move(problem);
  return options;
}

}  // namespace

Options parse_command_line(const std::vector<std::string>& arguments) {
  Options options;
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == BROTHERS || argument.starts_with(std::string(BROTHERS) + "=")) {
      std::string count;
      if (argument == BROTHERS) {
        if (i + 1 == arguments.size()) {
          return refused("--brothers needs a number");
        }
        count = arguments[++i];
      } else {
        count = argument.substr(BROTHERS.size() + 1);
      }
      if (!read_count(count, options.brothers)) {
        return refused("'" + count + "' is not a number of brothers from 0 to " +
                       std::to_string(MOST_BROTHERS));
      }
    } else {
      return refused("unknown argument '" + argument + "'");
    }
  }
  if (help) {
    options.request = Options::Request::HELP;
  } else if (version) {
    options.request = Options::Request::VERSION;
  }
  return options;
}

std::string usage_line(const std::string& program) {
  return "usage: " + program + " [--brothers N] [--help] [--version]  (N from 0 to " +
         std::to_string(MOST_BROTHERS) + ", 12 if not given)";
}

}  // namespace veskarod::colony_program
