#include "platform/held_stderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <iostream>

namespace veskarod {

namespace {

// Writes the whole of the memory file `from` to descriptor `to`.
void copy_out(int from, int to) {
  std::array<char, 4096> buffer{};
  off_t at = 0;
  for (ssize_t got = 0; (got = ::pread(from, buffer.data(), buffer.size(), at)) > 0; at += got) {
    for (ssize_t put = 0; put < got;) {
      const ssize_t wrote = ::write(to, buffer.data() + put, static_cast<std::size_t>(got - put));
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      if (wrote <= 0) {
        return;
      }
      put += wrote;
    }
  }
}

// The keeper: waits for a word from the holder, and when the holder is gone
// without one (the verdict pipe closes as the process ends, however it ends),
// writes out what the memory file holds to its own standard error, which is
// the holder's as it was. Forked from a process that may have other threads,
// it only makes system calls.
[[noreturn]] void keep(int held, int verdict) {
  // Kept apart from the terminal's signals to the game: a Ctrl-C or a
  // hang-up must not end it before it has written out what it holds.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) {
    ::sigaction(signal, &ignore, nullptr);
  }
  char word = 0;
  ssize_t got = 0;
  do {
    got = ::read(verdict, &word, 1);
  } while (got < 0 && errno == EINTR);
  if (got != 1) {
    copy_out(held, 2);
  }
  ::_exit(0);
}

// Forks the keeper of `held`; the child keeps only standard error, the
// memory file and the read end of the verdict pipe open. Returns its id,
// with the write end of the pipe in `verdict`, or -1.
pid_t fork_keeper(int held, int& verdict) {
  std::array<int, 2> pipe{-1, -1};
  if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
    return -1;
  }
  const pid_t keeper = ::fork();
  if (keeper == 0) {
    // Its own descriptors as 0 and 1, everything else closed: it holds
    // nothing of the holder's open but what it needs.
    if (::dup2(held, 0) == 0 && ::dup2(pipe[0], 1) == 1) {
      ::close_range(3, ~0U, 0);
      keep(0, 1);
    }
    ::_exit(0);
  }
  ::close(pipe[0]);
  if (keeper == -1) {
    ::close(pipe[1]);
    return -1;
  }
  verdict = pipe[1];
  return keeper;
}

// Points descriptor 2 back at `saved`; false when it could not be done.
bool put_back(int saved) {
  for (int tries = 0; tries < 100; ++tries) {
    if (::dup2(saved, 2) == 2) {
      return true;
    }
    if (errno != EINTR && errno != EBUSY) {
      return false;
    }
  }
  return false;
}

}  // namespace

HeldStderr::HeldStderr() {
  std::cerr.flush();
  std::fflush(stderr);
  held_ = ::memfd_create("veskarod-held-stderr", MFD_CLOEXEC);
  // Appending, so that after a forgetting truncation the writes start over
  // at the beginning rather than leave a hole.
  if (held_ != -1 && ::fcntl(held_, F_SETFL, O_APPEND) == 0) {
    saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  }
  if (saved_ != -1) {
    keeper_ = fork_keeper(held_, verdict_);
  }
  if (keeper_ != -1 && ::dup2(held_, 2) == 2) {
    return;
  }
  if (keeper_ != -1) {
    ::close(verdict_);
    ::waitpid(keeper_, nullptr, 0);
  }
  for (const int descriptor : {saved_, held_}) {
    if (descriptor != -1) {
      ::close(descriptor);
    }
  }
  saved_ = held_ = verdict_ = keeper_ = -1;
}

HeldStderr::~HeldStderr() { release(); }

bool HeldStderr::restore(bool forget) {
  if (held_ == -1) {
    return false;
  }
  std::cerr.flush();
  std::fflush(stderr);
  if (!put_back(saved_)) {
    if (forget && ::ftruncate(held_, 0) != 0) {
      // Then the forgotten lines come out at the end, along with the rest.
    }
    return false;
  }
  ::close(saved_);
  saved_ = -1;
  // A word, so the keeper goes without writing anything out.
  const char word = 'x';
  while (::write(verdict_, &word, 1) < 0 && errno == EINTR) {
  }
  ::close(verdict_);
  verdict_ = -1;
  while (::waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
  }
  keeper_ = -1;
  return true;
}

void HeldStderr::release() {
  if (restore(false)) {
    copy_out(held_, 2);
    ::close(held_);
    held_ = -1;
  }
}

void HeldStderr::drop() {
  if (restore(true)) {
    ::close(held_);
    held_ = -1;
  }
}

}  // namespace veskarod
