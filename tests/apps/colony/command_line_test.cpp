/*
 * Runs parse_command_line over a table of argument lists, without the program's name, and checks
 * the request, brothers and ticks that come back. Refused lists need only give a problem text, and
 * their numbers are not looked at. Other lists must give both counts and no problem, even where
 * help or version wins, so a winning request does not wipe the numbers read beside it. The usage
 * line is tested apart and must state the same limits that the table tries.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veskarod::colony_program {
namespace {

using Request = Options::Request;

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores, as GoogleTest asks.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  Request request;
  // The count expected back, 12 where the arguments name none. Refused rows hold a 0 that is not
  // compared.
  std::size_t brothers;
  // The benchmark's frames, where one is asked for.
  std::size_t ticks = 0;
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, ReadsWhatItIsAskedFor) {
  const Case& c = GetParam();
  const Options options = parse_command_line(c.arguments);
  EXPECT_EQ(options.request, c.request);
  if (c.request == Request::REFUSED) {
    EXPECT_FALSE(options.problem.empty());
  } else {
    EXPECT_EQ(options.brothers, c.brothers);
    EXPECT_EQ(options.ticks, c.ticks);
    EXPECT_EQ(options.problem, "");
  }
}

// Limits are tried from both sides: 100000 brothers pass and 100001 do not, and 0 is a valid
// number of brothers but not of ticks. A repeated option takes its last value, so 3 and then 4
// gives 4. Help wins over a version asked for before it, yet an unknown option beside help still
// refuses the whole list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Case{"Nothing", {}, Request::RUN, 12},
        Case{"Brothers", {"--brothers", "300"}, Request::RUN, 300},
        Case{"BrothersWithEquals", {"--brothers=7"}, Request::RUN, 7},
        Case{"NoBrothers", {"--brothers", "0"}, Request::RUN, 0},
        Case{"TenThousand", {"--brothers", "10000"}, Request::RUN, 10'000},
        Case{"TheLimit", {"--brothers", "100000"}, Request::RUN, 100'000},
        Case{"LeadingZeros", {"--brothers", "0012"}, Request::RUN, 12},
        Case{"TheLastCounts", {"--brothers", "3", "--brothers=4"}, Request::RUN, 4},
        Case{"Help", {"--help"}, Request::HELP, 12},
        Case{"HelpBeforeVersion", {"--version", "--help"}, Request::HELP, 12},
        Case{"Version", {"--version"}, Request::VERSION, 12},
        Case{"VersionWithBrothers", {"--brothers", "5", "--version"}, Request::VERSION, 5},
        Case{"OverTheLimit", {"--brothers", "100001"}, Request::REFUSED, 0},
        Case{"ManyDigits", {"--brothers", "99999999999999999999999"}, Request::REFUSED, 0},
        Case{"Negative", {"--brothers", "-1"}, Request::REFUSED, 0},
        Case{"Plus", {"--brothers", "+5"}, Request::REFUSED, 0},
        Case{"Fraction", {"--brothers", "2.5"}, Request::REFUSED, 0},
        Case{"Exponent", {"--brothers", "1e3"}, Request::REFUSED, 0},
        Case{"Spaces", {"--brothers", " 5"}, Request::REFUSED, 0},
        Case{"Empty", {"--brothers="}, Request::REFUSED, 0},
        Case{"Missing", {"--brothers"}, Request::REFUSED, 0},
        Case{"Word", {"--brothers", "twelve"}, Request::REFUSED, 0},
        Case{"UnknownOption", {"--fast"}, Request::REFUSED, 0},
        Case{"UnknownBesideHelp", {"--help", "-x"}, Request::REFUSED, 0},
        Case{"BareNumber", {"12"}, Request::REFUSED, 0},
        Case{"ShortForm", {"-b", "3"}, Request::REFUSED, 0},
        Case{"PrefixOfTheOption", {"--brother", "3"}, Request::REFUSED, 0},
        Case{"Benchmark", {"--benchmark", "600"}, Request::BENCHMARK, 12, 600},
        Case{"WithBrothers", {"--benchmark=30", "--brothers", "5"}, Request::BENCHMARK, 5, 30},
        Case{"OneTick", {"--benchmark", "1"}, Request::BENCHMARK, 12, 1},
        Case{"MostTicks", {"--benchmark", "1000000"}, Request::BENCHMARK, 12, 1'000'000},
        Case{"TheLastTicksCount", {"--benchmark", "3", "--benchmark=4"}, Request::BENCHMARK, 12, 4},
        Case{"HelpBeforeBenchmark", {"--benchmark", "5", "--help"}, Request::HELP, 12, 5},
        Case{"VersionBeforeBenchmark", {"--version", "--benchmark=5"}, Request::VERSION, 12, 5},
        Case{"NoTicks", {"--benchmark", "0"}, Request::REFUSED, 0},
        Case{"TooManyTicks", {"--benchmark", "1000001"}, Request::REFUSED, 0},
        Case{"NegativeTicks", {"--benchmark", "-5"}, Request::REFUSED, 0},
        Case{"FractionOfTicks", {"--benchmark", "1.5"}, Request::REFUSED, 0},
        Case{"EmptyTicks", {"--benchmark="}, Request::REFUSED, 0},
        Case{"TicksMissing", {"--brothers", "5", "--benchmark"}, Request::REFUSED, 0},
        Case{"OptionForTicks", {"--benchmark", "--brothers", "5"}, Request::REFUSED, 0},
        Case{"PrefixOfBenchmark", {"--bench", "5"}, Request::REFUSED, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineUsage, IsOneLineThatStatesTheLimits) {
  const std::string usage = usage_line("veskarod-colony");
  EXPECT_EQ(usage.find('\n'), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // line begins.
  EXPECT_EQ(usage.rfind("usage: veskarod-colony ", 0), 0U);
  EXPECT_NE(usage.find("--brothers N"), std::string::npos);
  // The comma belongs to the check: without it, a limit of 1000000 would match as well. The
  // bracket after the ticks' limit below does the same.
  EXPECT_NE(usage.find("from 0 to 100000,"), std::string::npos);
  EXPECT_NE(usage.find("--benchmark TICKS"), std::string::npos);
  EXPECT_NE(usage.find("from 1 to 1000000)"), std::string::npos);
}

}  // namespace
}  // namespace veskarod::colony_program
