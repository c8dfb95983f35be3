#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace veskarod::test {

using Lines = std::vector<std::string>;

// A pipe whose ends close with it.
struct Pipe {
  Pipe() {
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      throw std::runtime_error("no pipe");
    }
  }
  ~Pipe() {
    close_write();
    ::close(ends[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int read_end() const { return ends[0]; }
  int write_end() const { return ends[1]; }
  void close_write() {
    if (ends[1] >= 0) {
      ::close(ends[1]);
      ends[1] = -1;
    }
  }
  // Fills the pipe with "-" lines until it takes no more, as a reader that
  // has stopped leaves it.
  void fill() const {
    const int flags = ::fcntl(ends[1], F_GETFL);
    ::fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
    while (::write(ends[1], "-\n", 2) == 2) {
    }
    ::fcntl(ends[1], F_SETFL, flags);
  }
  int ends[2] = {-1, -1};
};

// The text's lines, without their line breaks.
inline Lines split(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Reads a pipe to its end on a thread of its own, and lets the test wait
// until what it has read shows something.
class PipeReader {
 public:
  explicit PipeReader(int descriptor)
      : thread_([this, descriptor] {
          char buffer[4096];
          for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) {
            const std::lock_guard lock(mutex_);
            text_.append(buffer, static_cast<std::size_t>(got));
            read_.notify_all();
          }
        }) {}
  ~PipeReader() {
    if (thread_.joinable()) {
      thread_.join();
    }
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Waits until the text read so far holds `part`.
  void wait_for(const std::string& part) {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [&] { return text_.find(part) != std::string::npos; });
  }
  // Every line read, once the pipe's write end has closed.
  Lines all() {
    thread_.join();
    return split(text_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable read_;
  std::string text_;
  std::thread thread_;
};

}  // namespace veskarod::test
