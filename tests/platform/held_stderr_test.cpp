// Standard error held back: dropped, it never appears; released, it appears
// after what was written before the hold, and before what comes after; held
// by a process that dies, it still appears.
#include "platform/held_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace veskarod {
namespace {

// Sends descriptor 2 into a memory file for the object's life.
class CapturedStderr {
 public:
  CapturedStderr() : file_(::memfd_create("captured-stderr", 0)), saved_(::dup(2)) {
    ::dup2(file_, 2);
  }
  ~CapturedStderr() {
    ::dup2(saved_, 2);
    ::close(saved_);
    ::close(file_);
  }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;

  std::string text() const {
    std::string out(static_cast<std::size_t>(::lseek(file_, 0, SEEK_END)), '\0');
    ::pread(file_, out.data(), out.size(), 0);
    return out;
  }

 private:
  int file_;
  int saved_;
};

void say(std::string_view text) {
  ASSERT_EQ(::write(2, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(HeldStderr, DroppedLinesNeverAppear) {
  const CapturedStderr captured;
  say("before\n");
  HeldStderr held;
  say("held\n");
  held.drop();
  say("after\n");
  EXPECT_EQ(captured.text(), "before\nafter\n");
}

TEST(HeldStderr, ReleasedLinesAppearInTheirPlace) {
  const CapturedStderr captured;
  say("before\n");
  {
    HeldStderr held;
    say("held\n");
    EXPECT_EQ(captured.text(), "before\n");
  }  // released by going
  say("after\n");
  EXPECT_EQ(captured.text(), "before\nheld\nafter\n");
}

// What a child process and everything it started wrote to standard error,
// read until the last of them closed it, and how the child ended.
struct ChildOutcome {
  std::string text;
  int status;
};

ChildOutcome run_child(const std::function<void()>& body) {
  std::array<int, 2> pipe{};
  EXPECT_EQ(::pipe2(pipe.data(), O_CLOEXEC), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe[1], 2);
    body();
    ::_exit(0);
  }
  ::close(pipe[1]);
  ChildOutcome outcome{"", 0};
  std::array<char, 256> buffer{};
  for (ssize_t got = 0; (got = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
    outcome.text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  ::waitpid(child, &outcome.status, 0);
  return outcome;
}

struct DeathCase {
  const char* name;
  void (*die)();
  int signal;  // the signal that ends the child, or 0 for an exit
};

class HeldStderrDeath : public testing::TestWithParam<DeathCase> {};

TEST_P(HeldStderrDeath, WhatWasHeldStillReachesStandardError) {
  const ChildOutcome outcome = run_child([] {
    say("before\n");
    HeldStderr held;
    say("a library's last words\n");
    GetParam().die();
  });
  EXPECT_EQ(outcome.text, "before\na library's last words\n");
  if (GetParam().signal != 0) {
    EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == GetParam().signal)
        << outcome.status;
  } else {
    EXPECT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldStderrDeath,
                         testing::Values(DeathCase{"Exit", [] { std::exit(3); }, 0},
                                         DeathCase{"QuickExit", [] { std::quick_exit(3); }, 0},
                                         DeathCase{"ImmediateExit", [] { ::_exit(4); }, 0},
                                         DeathCase{"Abort", [] { std::abort(); }, SIGABRT},
                                         DeathCase{"Killed", [] { ::raise(SIGKILL); }, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

// The descriptors open in this process, by number.
std::set<int> open_descriptors() {
  std::set<int> open;
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1) {
      open.insert(descriptor);
    }
  }
  return open;
}

TEST(HeldStderr, EveryDescriptorItOpensIsCloseOnExecAndClosedAfter) {
  const std::set<int> before = open_descriptors();
  {
    HeldStderr held;
    std::set<int> opened;
    for (const int descriptor : open_descriptors()) {
      if (before.count(descriptor) == 0) {
        opened.insert(descriptor);
        EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0) << descriptor;
      }
    }
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(::fcntl(2, F_GETFD) & FD_CLOEXEC, 0) << "standard error itself is inherited";
    held.drop();
  }
  EXPECT_EQ(open_descriptors(), before);
}

// Standard error as it was, held aside by the hold: a new descriptor onto
// the same file as `original`.
int saved_copy_of(const struct stat& original, const std::set<int>& before) {
  for (int descriptor = 3; descriptor < 1024; ++descriptor) {
    struct stat info {};
    if (before.count(descriptor) == 0 && ::fstat(descriptor, &info) == 0 &&
        info.st_dev == original.st_dev && info.st_ino == original.st_ino) {
      return descriptor;
    }
  }
  return -1;
}

// Should standard error fail to go back, the hold stays, and what is written
// to it after still reaches standard error when the process ends.
TEST(HeldStderr, AStandardErrorThatCannotGoBackLosesNothing) {
  const ChildOutcome outcome = run_child([] {
    struct stat original {};
    ::fstat(2, &original);
    const std::set<int> before = open_descriptors();
    HeldStderr held;
    say("held\n");
    ::close(saved_copy_of(original, before));
    held.release();
    say("after\n");
    std::exit(0);
  });
  EXPECT_EQ(outcome.text, "held\nafter\n");
}

}  // namespace
}  // namespace veskarod
