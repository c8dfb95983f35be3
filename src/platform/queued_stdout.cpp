#include "platform/queued_stdout.h"

#include <unistd.h>

#include <iostream>
#include <utility>

namespace veskarod {

QueuedStdout::QueuedStdout(bool closed_at_start)
    : QueuedStdout(std::cout, closed_at_start ? -1 : STDOUT_FILENO) {}

QueuedStdout::QueuedStdout(std::ostream& stream, int descriptor, std::size_t capacity)
    : stream_(stream),
      own_buffer_(stream.rdbuf()),
      writer_(descriptor, capacity),
      dropping_([this](std::string line) { writer_.write(std::move(line)); }),
      waiting_([this](std::string line) { writer_.write_waiting(std::move(line)); }),
      kept_(&waiting_) {
  // What the stream holds back goes out first, in its order.
  stream_.flush();
  stream_.rdbuf(&dropping_);
}

QueuedStdout::~QueuedStdout() {
  stream_.rdbuf(own_buffer_);
  // Before the stream buffers go: a line they still hold finds the writer
  // closed, and no reader is waited for.
  writer_.close(std::chrono::milliseconds(0));
}

int QueuedStdout::close(std::string_view program, LineWriter::Patience patience,
                        std::ostream& errors) {
  stream_.rdbuf(own_buffer_);
  const LineWriterOutcome outcome = writer_.close(patience);
  if (!outcome.failure.empty()) {
    errors << program << ": cannot write standard output: " << outcome.failure << std::endl;
    return 1;
  }
  if (outcome.dropped > 0) {
    errors << program << ": " << outcome.dropped << " line" << (outcome.dropped == 1 ? "" : "s")
           << " of standard output dropped: its reader fell behind" << std::endl;
  }
  return 0;
}

}  // namespace veskarod
