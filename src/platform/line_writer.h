#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace veskarod {

// What became of the lines a LineWriter was given, as told when it closes.
struct LineWriterOutcome {
  // Lines dropped because the queue was full while the reader fell behind,
  // and those still queued when a close gave up waiting for the reader.
  std::size_t dropped = 0;
  // Empty, or why the descriptor refused a write: that line and every one
  // after it were lost.
  std::string failure;
};

// Lines written to a descriptor by a thread of its own, through a queue of
// bounded length, so that whoever hands a line over never waits for the
// reader. While the reader falls behind and the queue is full, lines are
// dropped and counted; the lines kept go out whole and in order, and where
// lines were dropped the output says how many, once the reader takes lines
// again. Lines are handed over from one thread at a time.
class LineWriter {
 public:
  // How long a close waits for a reader that takes nothing; none: as long
  // as it takes.
  using Patience = std::optional<std::chrono::milliseconds>;

  // Lines queued at most by default: a couple of seconds of the busiest
  // output a program here makes.
  static constexpr std::size_t DEFAULT_CAPACITY = 4096;

  // Starts the writing thread on `descriptor`, which the caller keeps open
  // until the close and closes itself; -1 stands for an output that was
  // closed, which every write fails. Throws std::system_error when the
  // system gives no thread.
  explicit LineWriter(int descriptor, std::size_t capacity = DEFAULT_CAPACITY);
  // Closes with no patience if not closed yet.
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Queues the line (without its line break) and returns at once: with the
  // queue full, the line is dropped and counted instead.
  void write(std::string line);
  // Queues the line, waiting for room in the queue if need be: a line that
  // must not be dropped. Lost, without waiting, once writing has failed.
  void write_waiting(std::string line);
  // Writes what is queued and ends the thread: waits for the reader as long
  // as `patience` says, counting what is left as dropped when it runs out.
  // Lines handed over afterwards are lost. A second close returns the first
  // one's outcome.
  LineWriterOutcome close(Patience patience);

  // The line that stands in the output where `count` lines were dropped.
  static std::string dropped_notice(std::size_t count);

 private:
  struct Queued {
    std::string line;
    // Lines dropped after this one was queued, before the next one was.
    std::size_t dropped_after = 0;
  };
  enum class Written { WHOLE, FAILED, GAVE_UP };

  void run();
  // The text written whole to the descriptor, or why not: on a failure,
  // `error` is the system's error number.
  Written put(const std::string& text, int& error);
  // How long to wait for the descriptor, in poll's terms, as things stand;
  // called with the mutex held.
  int poll_timeout() const;

  const int descriptor_;
  const std::size_t capacity_;
  // Its read end wakes the writing thread from waiting on the descriptor.
  int wake_read_ = -1;
  int wake_write_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Queued> queue_;
  bool closing_ = false;
  Patience patience_;
  // Set once writing has stopped for good: the lines left are not written.
  bool stopped_ = false;
  LineWriterOutcome outcome_;

  std::thread thread_;
};

}  // namespace veskarod
