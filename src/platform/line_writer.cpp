#include "platform/line_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <system_error>
#include <utility>

namespace veskarod {

LineWriter::LineWriter(int descriptor, std::size_t capacity)
    : descriptor_(descriptor), capacity_(std::max<std::size_t>(capacity, 1)) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot make the output's wake-up pipe");
  }
  wake_read_ = ends[0];
  wake_write_ = ends[1];
  try {
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    ::close(wake_read_);
    ::close(wake_write_);
    throw;
  }
}

LineWriter::~LineWriter() {
  close(std::chrono::milliseconds(0));
  ::close(wake_read_);
  ::close(wake_write_);
}

std::string LineWriter::dropped_notice(std::size_t count) {
  return "[" + std::to_string(count) + (count == 1 ? " line" : " lines") +
         " dropped here: the reader fell behind]";
}

void LineWriter::write(std::string line) {
  {
    const std::lock_guard lock(mutex_);
    if (closing_ || stopped_) {
      return;
    }
    if (queue_.size() >= capacity_) {
      // Told after the last line kept before it, where it was dropped.
      ++queue_.back().dropped_after;
      ++outcome_.dropped;
      return;
    }
    queue_.push_back(Queued{std::move(line)});
  }
  changed_.notify_all();
}

void LineWriter::write_waiting(std::string line) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closing_ || stopped_ || queue_.size() < capacity_; });
    if (closing_ || stopped_) {
      return;
    }
    queue_.push_back(Queued{std::move(line)});
  }
  changed_.notify_all();
}

LineWriterOutcome LineWriter::close(Patience patience) {
  {
    const std::lock_guard lock(mutex_);
    if (!closing_) {
      closing_ = true;
      patience_ = patience;
    }
  }
  changed_.notify_all();
  // Wakes the thread should it wait on a reader that takes nothing; the pipe
  // full means an earlier byte does so already.
  const char byte = 1;
  if (::write(wake_write_, &byte, 1) < 0 && errno != EAGAIN) {
    // A pipe of our own that refuses a byte leaves the wait to its timeout.
  }
  if (thread_.joinable()) {
    thread_.join();
  }
  const std::lock_guard lock(mutex_);
  return outcome_;
}

void LineWriter::run() {
  // A reader that has gone fails the write with EPIPE, told as any failure,
  // instead of ending the process by its signal.
  sigset_t broken_pipe;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &broken_pipe, nullptr);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
    if (queue_.empty()) {
      return;
    }
    const Queued next = std::move(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
    lock.unlock();
    int error = 0;
    Written written = put(next.line + '\n', error);
    const bool line_written = written == Written::WHOLE;
    if (line_written && next.dropped_after > 0) {
      written = put(dropped_notice(next.dropped_after) + '\n', error);
    }
    lock.lock();
    if (written == Written::WHOLE) {
      continue;
    }
    if (written == Written::FAILED) {
      outcome_.failure = std::system_category().message(error);
    } else {
      // The reader took nothing for the whole of the close's patience.
      outcome_.dropped += queue_.size() + (line_written ? 0 : 1);
    }
    stopped_ = true;
    queue_.clear();
    changed_.notify_all();
    return;
  }
}

int LineWriter::poll_timeout() const {
  if (!closing_ || !patience_) {
    return -1;
  }
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(patience_->count(), INT_MAX));
}

LineWriter::Written LineWriter::put(const std::string& text, int& error) {
  if (descriptor_ < 0) {
    error = EBADF;
    return Written::FAILED;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    bool closing = false;
    int timeout = -1;
    {
      const std::lock_guard lock(mutex_);
      closing = closing_;
      timeout = poll_timeout();
    }
    // Waiting for room before each write, and writing no more than a pipe
    // takes at once, keeps the thread out of a write it cannot leave: the
    // close's patience is kept even with a reader that stopped.
    pollfd watched[2] = {{descriptor_, POLLOUT, 0}, {wake_read_, POLLIN, 0}};
    const int ready = ::poll(watched, closing ? 1 : 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = errno;
      return Written::FAILED;
    }
    if (ready == 0) {
      return Written::GAVE_UP;
    }
    if (watched[0].revents == 0) {
      // Woken by the close: wait again, with its patience.
      continue;
    }
    const std::size_t chunk = std::min<std::size_t>(text.size() - done, PIPE_BUF);
    const ssize_t wrote = ::write(descriptor_, text.data() + done, chunk);
    if (wrote < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      error = errno;
      return Written::FAILED;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return Written::WHOLE;
}

}  // namespace veskarod
