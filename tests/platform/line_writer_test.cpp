// Lines written off the caller's thread through a bounded queue, to pipes
// whose reader the test controls: nothing here depends on how fast the
// writing thread runs, only on the order of events (a pipe filled before any
// line, a reader started after the last one).
#include "platform/line_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/pipes.h"
#include "platform/queued_stdout.h"

namespace veskarod {
namespace {

using namespace std::chrono_literals;
using test::Lines;
using test::Pipe;
using test::PipeReader;

// The lines "frame F line L" of `frames` frames of `lines_a_frame` each.
Lines frame_lines(int frames, int lines_a_frame) {
  Lines lines;
  for (int frame = 0; frame < frames; ++frame) {
    for (int line = 0; line < lines_a_frame; ++line) {
      lines.push_back("frame " + std::to_string(frame) + " line " + std::to_string(line));
    }
  }
  return lines;
}

TEST(LineWriter, AReaderThatStopsCostsLinesNeverTheFramesAndIsToldHowMany) {
  constexpr std::size_t CAPACITY = 64;
  Pipe pipe;
  pipe.fill();
  LineWriter writer(pipe.write_end(), CAPACITY);
  // Two hundred frames of ten lines, written while the pipe is full and
  // nobody reads it: were a write to wait for the reader, which starts only
  // after this loop, the frames would never end.
  const Lines frames = frame_lines(200, 10);
  for (const std::string& line : frames) {
    writer.write(line);
  }

  PipeReader reader(pipe.read_end());
  // The count is told once the reader reads again, with no other line
  // written to carry it out. The writing thread takes a line in hand and
  // waits on the full pipe; lines were dropped after the queue's last line,
  // and, should the thread have taken its first line only once the queue
  // was full, after the one line that then found room. Either way the queue
  // has room once a count is told, and the lines written later are kept.
  reader.wait_for("\n[");
  const Lines after = {"after 0", "after 1", "after 2"};
  for (const std::string& line : after) {
    writer.write(line);
  }
  const LineWriterOutcome outcome = writer.close(std::nullopt);
  pipe.close_write();
  const Lines read = reader.all();

  // The filler; then the frames' lines, each kept one whole and in its
  // order, and in place of each run that went missing a line with its
  // count; then the lines written after.
  auto at = std::find_if(read.begin(), read.end(), [](const auto& line) { return line != "-"; });
  std::size_t next = 0;
  std::size_t kept = 0;
  std::size_t told = 0;
  for (; at != read.end() && next < frames.size(); ++at) {
    if (*at == frames[next]) {
      ++next;
      ++kept;
      continue;
    }
    // A line that is neither the next kept one nor a notice fails here.
    std::size_t missing = 1;
    while (next + missing < frames.size() && *at != LineWriter::dropped_notice(missing)) {
      ++missing;
    }
    ASSERT_EQ(*at, LineWriter::dropped_notice(missing)) << "after " << kept << " lines kept";
    next += missing;
    told += missing;
  }
  EXPECT_EQ(next, frames.size());
  EXPECT_GE(kept, CAPACITY);
  EXPECT_GT(told, 0U);
  EXPECT_EQ(Lines(at, read.end()), after);
  EXPECT_EQ(outcome.dropped, told);
  EXPECT_EQ(outcome.failure, "");
}

TEST(LineWriter, LinesThatWaitAreNeverDropped) {
  Pipe pipe;
  pipe.fill();
  LineWriter writer(pipe.write_end(), 4);
  const Lines lines = frame_lines(50, 10);
  PipeReader reader(pipe.read_end());
  for (const std::string& line : lines) {
    writer.write_waiting(line);
  }
  const LineWriterOutcome outcome = writer.close(std::nullopt);
  pipe.close_write();
  Lines read = reader.all();
  std::erase(read, "-");
  EXPECT_EQ(read, lines);
  EXPECT_EQ(outcome.dropped, 0U);
  EXPECT_EQ(outcome.failure, "");
}

TEST(LineWriter, ACloseThatRunsOutOfPatienceCountsWhatIsLeftAsDropped) {
  // No patience at all: the pipe is full and nobody reads it, so not one
  // of the lines can go.
  Pipe pipe;
  pipe.fill();
  LineWriter writer(pipe.write_end(), 3);
  for (const std::string& line : frame_lines(1, 5)) {
    writer.write(line);
  }
  const LineWriterOutcome outcome = writer.close(0ms);
  EXPECT_EQ(outcome.dropped, 5U);
  EXPECT_EQ(outcome.failure, "");
  // Closed, it takes no more lines and tells the same.
  writer.write("late");
  EXPECT_EQ(writer.close(std::nullopt).dropped, 5U);
}

TEST(LineWriter, AFailedWriteIsToldAndTheLinesAfterItAreLost) {
  Pipe gone;
  ::close(gone.read_end());
  gone.ends[0] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct {
    const char* what;
    int descriptor;
    std::string failure;
  } cases[] = {
      {"a full device", full, "No space left on device"},
      {"a reader that has gone", gone.write_end(), "Broken pipe"},
      {"an output closed at start", -1, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    LineWriter writer(c.descriptor);
    writer.write("one");
    writer.write_waiting("two");
    const LineWriterOutcome outcome = writer.close(std::nullopt);
    EXPECT_EQ(outcome.failure, c.failure) << c.what;
    EXPECT_EQ(outcome.dropped, 0U) << c.what;
  }
  ::close(full);
}

// Standard output as the colony's program holds it, on a stream and
// descriptors of the test's own.
TEST(QueuedStdout, TheStreamsLinesGoThroughTheQueueAndTheEndTellsWhatWentWrong) {
  const struct {
    const char* what;
    bool stop_reading;
    const char* device;
    int status;
    std::string told;
  } cases[] = {
      {"a reader that keeps up", false, nullptr, 0, ""},
      {"a reader that stopped", true, nullptr, 0,
       "veskarod-colony: 3 lines of standard output dropped: its reader fell behind\n"},
      {"a full device", false, "/dev/full", 1,
       "veskarod-colony: cannot write standard output: No space left on device\n"},
  };
  for (const auto& c : cases) {
    Pipe pipe;
    if (c.stop_reading) {
      pipe.fill();
    }
    const int descriptor =
        c.device != nullptr ? ::open(c.device, O_WRONLY | O_CLOEXEC) : pipe.write_end();
    std::ostringstream stream;
    std::ostringstream errors;
    int status = -1;
    {
      std::unique_ptr<PipeReader> reader;
      if (!c.stop_reading) {
        reader = std::make_unique<PipeReader>(pipe.read_end());
      }
      QueuedStdout output(stream, descriptor);
      stream << "one" << std::endl << "two\n" << std::flush;
      stream << "three" << std::endl;
      status = output.close("veskarod-colony", c.stop_reading ? std::optional(0ms) : std::nullopt,
                            errors);
      // The stream has its own buffer back.
      stream << "own";
      pipe.close_write();
      if (reader && c.device == nullptr) {
        EXPECT_EQ(reader->all(), (Lines{"one", "two", "three"})) << c.what;
      }
    }
    if (c.device != nullptr) {
      ::close(descriptor);
    }
    EXPECT_EQ(stream.str(), "own") << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(errors.str(), c.told) << c.what;
  }
}

TEST(QueuedStdout, KeptLinesWaitForTheReaderAfterTheStreamsOwn) {
  Pipe pipe;
  pipe.fill();
  std::ostringstream stream;
  std::ostringstream errors;
  QueuedStdout output(stream, pipe.write_end(), 2);
  PipeReader reader(pipe.read_end());
  const Lines figures = frame_lines(1, 4);
  for (const std::string& line : figures) {
    output.kept() << line << '\n';
  }
  EXPECT_EQ(output.close("veskarod-colony", std::nullopt, errors), 0);
  pipe.close_write();
  Lines read = reader.all();
  std::erase(read, "-");
  EXPECT_EQ(read, figures);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace veskarod
