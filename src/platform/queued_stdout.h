#pragma once

#include <cstddef>
#include <iosfwd>
#include <ostream>
#include <string_view>

#include "platform/line_stream_buffer.h"
#include "platform/line_writer.h"

namespace veskarod {

// Standard output written by a LineWriter for as long as this lives: the
// lines of std::cout are queued, and dropped while the reader falls behind,
// so that no one writing a line waits for the reader; the lines of `kept()`
// wait for room instead, and are never dropped.
class QueuedStdout {
 public:
  // Standard output, descriptor 1 under std::cout; `closed_at_start` says it
  // was closed when the program started (and now holds /dev/null), so that
  // every line fails.
  explicit QueuedStdout(bool closed_at_start);
  // Any stream, its lines written to `descriptor` (-1 for one closed).
  QueuedStdout(std::ostream& stream, int descriptor,
               std::size_t capacity = LineWriter::DEFAULT_CAPACITY);
  // Gives the stream its own buffer back, and closes with no patience if
  // not closed yet.
  ~QueuedStdout();
  QueuedStdout(const QueuedStdout&) = delete;
  QueuedStdout& operator=(const QueuedStdout&) = delete;

  // A stream on the same writer whose lines are never dropped.
  std::ostream& kept() { return kept_; }

  // Gives the stream its own buffer back and closes the writer, waiting for
  // the reader as `patience` says. Returns 1 when a write failed, 0
  // otherwise; a failure, or else lines dropped, is told in one line on
  // `errors` after the program's name.
  int close(std::string_view program, LineWriter::Patience patience, std::ostream& errors);

 private:
  std::ostream& stream_;
  std::streambuf* own_buffer_;
  LineWriter writer_;
  LineStreamBuffer dropping_;
  LineStreamBuffer waiting_;
  std::ostream kept_;
};

}  // namespace veskarod
