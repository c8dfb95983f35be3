#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "command_line.h"
#include "timing_summary.h"

namespace veskarod::colony_program {

// What a benchmark measured, in milliseconds of wall time per frame.
struct BenchmarkReport {
  // The colony's turns: the plan and act phases, with the calendar.
  TimingSummary turns;
  // The picture: the console cleared, the current mode's picture and the
  // colony's panel over it.
  TimingSummary draw;
  // A whole frame, from its start to the next one's: everything a window's
  // frame does but presenting the picture and taking its events.
  TimingSummary frame;
  std::size_t brothers = 0;
  // The frames run.
  std::size_t ticks = 0;
  // The jobs the brothers finished during the run, their strolls included.
  std::size_t completed_jobs = 0;
  // The pace the colony kept over the run, as a multiple of 1x: the turns
  // taken over the turns 1x brings due in the play time of the frames run.
  double pace_reached = 0.0;

  // The four lines the benchmark prints, in order, without line breaks.
  std::vector<std::string> lines() const;
};

// The colony that the options describe, run without a window for
// `options.ticks` frames (at least one): built as the window's start builds
// it, from the files under `app_path`, and each frame drawn to a console of
// the window's size as the window would show it, then carrying the turns of
// 1/60 s of play at the pace asked, within the frame's budget for turns as
// with a window. What the colony writes to standard
// output goes there as it does with a window. A file missing or bad throws,
// naming it.
BenchmarkReport run_benchmark(const Options& options, const std::string& app_path);

// The benchmark of the program named `program`: the run above, then its
// four lines on `out`. Returns 0; on an error, writes one line naming it to
// `errors`, after the program's name, and returns 1, as a start with a
// window does.
int benchmark_program(const std::string& program, const Options& options,
                      const std::function<std::string()>& app_path, std::ostream& out,
                      std::ostream& errors);

}  // namespace veskarod::colony_program
