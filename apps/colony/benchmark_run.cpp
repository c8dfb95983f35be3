/*
 * Times the colony frame by frame without a window. run_benchmark builds the program and engine
 * from the same pieces as a start with a window, then alternates drawing to an off-screen console
 * with advancing the turns, collecting three lists of milliseconds. These become the
 * BenchmarkReport, which benchmark_program prints only once the run has ended, so an exception on
 * the way leaves no partial report on the output.
 */
#include "benchmark_run.h"

#include <libtcod/console.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <ostream>

#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "colony_run.h"
#include "platform/one_line.h"
#include "shell/engine.h"
#include "shell/run_game.h"

namespace veskarod::colony_program {

namespace {

using Clock = std::chrono::steady_clock;

// A frame of a 60 Hz display: at the starting pace of four turns a second,
// each brother takes a turn every fifteen frames.
constexpr std::chrono::duration<double> FRAME{1.0 / 60.0};

std::string two_decimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

double milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

std::vector<std::string> BenchmarkReport::lines() const {
  return {timing_line("turns", turns), timing_line("draw", draw), timing_line("frame", frame),
          "brothers=" + std::to_string(brothers) + " ticks=" + std::to_string(ticks) +
              " completed_jobs=" + std::to_string(completed_jobs) +
              " pace_reached=" + two_decimals(pace_reached)};
}

BenchmarkReport run_benchmark(const Options& options, const std::string& app_path) {
  // Declared before the program and the engine, so it is destroyed after them: the program's hooks
  // hold a reference to it. It is given no saver, so its save hooks write nothing.
  ColonyRun run;
  const Program program = colony_program(options, run, colony_start(options));
  ProgramStart start = start_program(program, app_path);
  Engine& engine = *start.engine;
  const tcod::ConsolePtr root = tcod::new_console(program.window.columns, program.window.rows);
  announce_start(engine);

  std::vector<double> turns;
  std::vector<double> draw;
  std::vector<double> frame;
  // Reserved up front, so the lists don't reallocate inside the timed loop.
  turns.reserve(options.ticks);
  draw.reserve(options.ticks);
  frame.reserve(options.ticks);
  const std::size_t completed_before = engine.jobs->completed();
  const std::size_t turns_before = engine.turns_taken();
  Clock::time_point frame_start = Clock::now();
  for (std::size_t tick = 0; tick < options.ticks && !engine.quit_requested(); ++tick) {
    // The window's frame, its presenting and its events aside.
    draw_frame(program, engine, *root);
    const Clock::time_point drawn = Clock::now();
    engine.advance(FRAME);
    const Clock::time_point advanced = Clock::now();
    draw.push_back(milliseconds(drawn - frame_start));
    turns.push_back(milliseconds(advanced - drawn));
    const Clock::time_point next_start = Clock::now();
    frame.push_back(milliseconds(next_start - frame_start));
    // The next frame starts at the instant this one ended, so the frame times add up to the whole
    // loop with no gaps.
    frame_start = next_start;
  }

  BenchmarkReport report;
  // Read before the list is moved from; less than options.ticks if a quit was requested.
  report.ticks = frame.size();
  report.turns = TimingSummary::of(std::move(turns));
  report.draw = TimingSummary::of(std::move(draw));
  report.frame = TimingSummary::of(std::move(frame));
  report.brothers = options.brothers;
  report.completed_jobs = engine.jobs->completed() - completed_before;
  // 600 frames are 10 s of play, so at four turns a second 12 turn takers are due 480 turns, and
  // 960 taken give a pace of 2.00. With no turn takers nothing is due, and the pace stays 0.
  const double due_at_1x = static_cast<double>(report.ticks) * FRAME.count() *
                           TurnPace::TURNS_PER_SECOND * static_cast<double>(engine.turn_takers());
  report.pace_reached =
      due_at_1x > 0.0 ? static_cast<double>(engine.turns_taken() - turns_before) / due_at_1x : 0.0;
  return report;
}

int benchmark_program(const std::string& program, const Options& options,
                      const std::function<std::string()>& app_path, std::ostream& out,
                      std::ostream& errors) {
  BenchmarkReport report;
  try {
    report = run_benchmark(options, app_path());
  } catch (const std::exception& error) {
    errors << program << ": " << one_line(error.what()) << std::endl;
    return 1;
  }
  for (const std::string& line : report.lines()) {
    out << line << '\n';
  }
  out << std::flush;
  return 0;
}

}  // namespace veskarod::colony_program
