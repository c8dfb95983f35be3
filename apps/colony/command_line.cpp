/*
 * Turns the program's arguments into an Options value without opening a file or starting anything.
 * One pass over the arguments reads each option and checks its value by itself; the checks between
 * options wait until the pass is done, so the order of the arguments doesn't matter to them. The
 * first problem found ends the parse through refused, whose result carries only the problem and
 * the defaults.
 */
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace veskarod::colony_program {

namespace {

constexpr std::string_view BROTHERS = "--brothers";
constexpr std::string_view BENCHMARK = "--benchmark";
constexpr std::string_view PACE = "--pace";
constexpr std::string_view SEED = "--seed";
constexpr std::string_view LOAD = "--load";
constexpr std::string_view SAVE = "--save";
// The options that take a value, in the order they are tried.
constexpr std::string_view VALUED[] = {BROTHERS, PACE, BENCHMARK, SEED, LOAD, SAVE};

// The count N stands for, or nothing when N is no whole number from `least`
// to `most`. The digits are read one by one, so no length of them overflows.
std::optional<std::size_t> read_count(const std::string& text, std::size_t least,
                                      std::size_t most) {
  // Empty text is tested by itself because all_of is true for it. The unsigned char matters:
  // isdigit is undefined for the negative values a plain char can hold.
  if (text.empty() || !std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  std::size_t value = 0;
  for (const char digit : text) {
    const auto d = static_cast<std::size_t>(digit - '0');
    // Tested before the multiplication, so value never passes the limit. With most 100000,
    // "100001" reaches value 10000 and digit 1; (100000 - 1) / 10 is 9999, which is less, so it is
    // refused. "100000" compares 10000 with 10000 and passes.
    if (value > (most - d) / 10) {
      return std::nullopt;
    }
    value = value * 10 + d;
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
  // The "=" is part of the match, so a longer word such as --paces is not taken for --pace.
  return argument == option || argument.starts_with(std::string(option) + "=");
}

}  // namespace

Options parse_command_line(const std::vector<std::string>& arguments) {
  Options options;
  bool help = false;
  bool version = false;
  bool continued = false;
  // Kept apart from the count, since 12 given and 12 by default look the same in the options but
  // only the first conflicts with a resumed save.
  bool brothers_given = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      // Only noted here: the rest is still read, so a bad argument after --help refuses the
      // command line.
      help = true;
      continue;
    }
    if (argument == "--version") {
      version = true;
      continue;
    }
    if (argument == "--continue") {
      continued = true;
      continue;
    }
    const auto named =
        std::find_if(std::begin(VALUED), std::end(VALUED),
                     [&](std::string_view option) { return names(argument, option); });
    if (named == std::end(VALUED)) {
      return refused("unknown argument '" + argument + "'");
    }
    const std::string_view option = *named;
    const bool brothers = option == BROTHERS;
    const bool pace = option == PACE;
    std::string count;
    if (argument == option) {
      if (i + 1 == arguments.size()) {
        return refused(std::string(option) + " needs a number");
      }
      // The next argument is the value whatever it looks like, so in "--brothers --help" the
      // second word is read as a count and refused. Advancing i keeps it from being read again as
      // an option.
      count = arguments[++i];
    } else {
      // Skips the name and the "=": for "--pace=4" the value starts at position 7.
      count = argument.substr(option.size() + 1);
    }
    if (option == LOAD || option == SAVE) {
      // Refusing an empty file here lets an empty options.load mean, further down, that --load was
      // not given.
      if (count.empty()) {
        return refused(std::string(option) + " needs a file");
      }
      (option == LOAD ? options.load : options.save.emplace()) = count;
    } else if (option == SEED) {
      const std::optional<std::size_t> read =
          read_count(count, 0, std::numeric_limits<std::uint64_t>::max());
      if (!read) {
        return refused("'" + count + "' is not a seed from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max()));
      }
      options.seed = *read;
    } else if (brothers) {
      brothers_given = true;
      const std::optional<std::size_t> read = read_count(count, 0, MOST_BROTHERS);
      if (!read) {
        return refused("'" + count + "' is not a number of brothers from 0 to " +
                       std::to_string(MOST_BROTHERS));
      }
      options.brothers = *read;
    } else if (pace) {
      const std::optional<std::size_t> read = read_count(count, 1, 8);
      // A power of two shares no bit with the number below it: 4 & 3 is 0 and passes, 6 & 5 is 4
      // and is refused. Zero would pass this test, but the lower limit of 1 has already excluded
      // it.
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
      // May still be replaced below, where help and version take precedence.
      options.request = Options::Request::BENCHMARK;
    }
  }
  if (continued && !options.load.empty()) {
    return refused("--continue and --load both say which colony to resume; give one");
  }
  if (continued || !options.load.empty()) {
    if (brothers_given || options.seed) {
      return refused("a resumed colony has the brothers and the seed of its save");
    }
    // Both cannot hold at this point, so continued alone tells the two kinds of resume apart.
    options.start = continued ? Options::Start::RESUME_LAST : Options::Start::RESUME_FILE;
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
         " [--brothers N] [--pace P] [--seed S] [--continue | --load FILE] [--save FILE]"
         " [--benchmark TICKS] [--help] [--version]  (N from 0 to " +
         std::to_string(MOST_BROTHERS) + ", 12 if not given; P 1, 2, 4 or 8, 1 if not given; " +
         "TICKS from 1 to " + std::to_string(MOST_BENCHMARK_TICKS) + ")";
}

}  // namespace veskarod::colony_program
