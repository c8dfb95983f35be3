// The colony's benchmark in-process: a few brothers for a few frames, on the
// shipped files of the application directory, with no window.
#include "benchmark_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/colony_fixture.h"
#include "common/pipes.h"
#include "platform/line_writer.h"
#include "platform/queued_stdout.h"
#include "platform/random_source.h"

namespace veskarod::colony_program {
namespace {

using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

Options benchmark(std::size_t brothers, std::size_t ticks) {
  Options options;
  options.request = Options::Request::BENCHMARK;
  options.brothers = brothers;
  options.ticks = ticks;
  return options;
}

std::string app_dir() { return VESKAROD_TEST_APP_DIR; }

std::size_t completions_in(const Lines& printed) {
  return static_cast<std::size_t>(
      std::count_if(printed.begin(), printed.end(),
                    [](const std::string& line) { return line.starts_with("Completed job + "); }));
}

TEST(BenchmarkProgram, PrintsFourLinesLast) {
  random_source::seed(3);
  std::ostringstream out;
  std::ostringstream errors;
  int status = -1;
  stdout_lines([&] {
    status = benchmark_program("veskarod-colony", benchmark(5, 30), app_dir, out, errors);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors.str(), "");
  const std::string figures = R"( mean=\d+\.\d\d p95=\d+\.\d\d max=\d+\.\d\d ms\n)";
  EXPECT_TRUE(std::regex_match(
      out.str(), std::regex("turns" + figures + "draw" + figures + "frame" + figures +
                            R"(brothers=5 ticks=30 completed_jobs=\d+ pace_reached=\d+\.\d\d\n)")))
      << out.str();
}

TEST(BenchmarkProgram, AFileMissingIsOneLineAndStatusOne) {
  std::ostringstream out;
  std::ostringstream errors;
  const int status = benchmark_program(
      "veskarod-colony", benchmark(5, 30), [] { return std::string("/nonexistent"); }, out, errors);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(
      std::regex_match(errors.str(), std::regex("veskarod-colony: [^\n]*/nonexistent/[^\n]*\n")))
      << errors.str();
}

// A brother takes a turn every 15 frames: in the first frames nobody has had
// one, and a few thousand frames see jobs finished (Prime in the quire, then
// strolls), each counted as the colony reports it.
TEST(RunBenchmark, CountsTheJobsTheColonyReportsFinished) {
  random_source::seed(3);
  BenchmarkReport first_frames;
  const Lines first_printed =
      stdout_lines([&] { first_frames = run_benchmark(benchmark(5, 10), app_dir()); });
  EXPECT_EQ(first_frames.completed_jobs, 0U);
  EXPECT_EQ(completions_in(first_printed), 0U);

  random_source::seed(3);
  BenchmarkReport longer;
  const Lines longer_printed =
      stdout_lines([&] { longer = run_benchmark(benchmark(5, 3000), app_dir()); });
  EXPECT_GT(longer.completed_jobs, 5U);
  EXPECT_EQ(longer.completed_jobs, completions_in(longer_printed));
  EXPECT_EQ(longer.ticks, 3000U);
  EXPECT_EQ(longer.brothers, 5U);
  // A frame holds its drawing and its turns, and a little more.
  EXPECT_GE(longer.frame.mean, longer.draw.mean + longer.turns.mean - 1e-9);
  EXPECT_GT(longer.turns.max, 0.0);
  EXPECT_GT(longer.draw.max, 0.0);
}

// The colony's frames with its standard output queued to a pipe that nobody
// reads until they are over: every frame runs, and the lines that did not
// fit are told, by count, where they went missing.
TEST(RunBenchmark, FramesGoOnWhileNobodyReadsTheOutput) {
  random_source::seed(3);
  test::Pipe pipe;
  pipe.fill();
  std::ostringstream errors;
  QueuedStdout output(std::cout, pipe.write_end(), 16);
  const BenchmarkReport report = run_benchmark(benchmark(20, 3000), app_dir());
  EXPECT_EQ(report.ticks, 3000U);

  test::PipeReader reader(pipe.read_end());
  EXPECT_EQ(output.close("veskarod-colony", std::nullopt, errors), 0);
  pipe.close_write();
  std::size_t kept = 0;
  std::size_t told = 0;
  for (const std::string& line : reader.all()) {
    if (line.starts_with("Completed job + ") || line.starts_with("Created a new ")) {
      ++kept;
    } else if (line != "-") {
      std::size_t count = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "[%zu", &count), 1) << line;
      ASSERT_EQ(line, LineWriter::dropped_notice(count));
      told += count;
    }
  }
  EXPECT_GT(told, 0U);
  // The six rooms of the start, and every job finished.
  EXPECT_EQ(kept + told, 6 + report.completed_jobs);
  EXPECT_NE(errors.str().find(std::to_string(told) + " lines of standard output dropped"),
            std::string::npos)
      << errors.str();
}

}  // namespace
}  // namespace veskarod::colony_program
