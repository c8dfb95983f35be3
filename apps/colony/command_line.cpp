#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace veskarod::colony_program {

namespace {

constexpr std::string_view BROTHERS = "--brothers";
constexpr std::string_view BENCHMARK = "--benchmark";
constexpr std::string_view PACE = "--pace";

// The count N stands for, or nothing when N is no whole number from `least`
// to `most`. The digits are read one by one, so no length of them overflows.
std::optional<std::size_t> read_count(const std::string& text, std::size_t least,
                                      std::size_t most) {
  if (text.empty() || !std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  std::size_t value = 0;
  for (const char digit : text) {
    value = value * 10 + static_cast<std::size_t>(digit - '0');
    if (value > most) {
      return std::nullopt;
    }
  }
  if (value < least) {
    return std::nullopt;
  }
  return value;
}

Options refused(std::string problem) {
  Options options;
  options.request = Options::Request::REFUSED;
  options.problem = std::move(problem);
  return options;
}

// Whether `argument` is `option`, alone or with "=" and its value after it.
bool names(const std::string& argument, std::string_view option) {
  return argument == option || argument.starts_with(std::string(option) + "=");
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
      continue;
    }
    if (argument == "--version") {
      version = true;
      continue;
    }
    const bool brothers = names(argument, BROTHERS);
    const bool pace = names(argument, PACE);
    if (!brothers && !pace && !names(argument, BENCHMARK)) {
      return refused("unknown argument '" + argument + "'");
    }
    const std::string_view option = brothers ? BROTHERS : pace ? PACE : BENCHMARK;
    std::string count;
    if (argument == option) {
      if (i + 1 == arguments.size()) {
        return refused(std::string(option) + " needs a number");
      }
      count = arguments[++i];
    } else {
      count = argument.substr(option.size() + 1);
    }
    if (brothers) {
      const std::optional<std::size_t> read = read_count(count, 0, MOST_BROTHERS);
      if (!read) {
        return refused("'" + count + "' is not a number of brothers from 0 to " +
                       std::to_string(MOST_BROTHERS));
      }
      options.brothers = *read;
    } else if (pace) {
      const std::optional<std::size_t> read = read_count(count, 1, 8);
      if (!read || (*read & (*read - 1)) != 0) {
        return refused("'" + count + "' is not a pace of 1, 2, 4 or 8");
      }
      options.pace = static_cast<int>(*read);
    } else {
      const std::optional<std::size_t> read = read_count(count, 1, MOST_BENCHMARK_TICKS);
      if (!read) {
        return refused("'" + count + "' is not a number of ticks from 1 to " +
                       std::to_string(MOST_BENCHMARK_TICKS));
      }
      options.ticks = *read;
      options.request = Options::Request::BENCHMARK;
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
  return "usage: " + program +
         " [--brothers N] [--pace P] [--benchmark TICKS] [--help] [--version]  (N from 0 to " +
         std::to_string(MOST_BROTHERS) + ", 12 if not given; P 1, 2, 4 or 8, 1 if not given; " +
         "TICKS from 1 to " + std::to_string(MOST_BENCHMARK_TICKS) + ")";
}

}  // namespace veskarod::colony_program
