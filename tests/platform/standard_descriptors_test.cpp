// Closed standard descriptors get /dev/null, so a file or socket opened later
// never takes their number, and are told as closed; open ones stay as they
// are. Each case runs in a child process, whose descriptors it may close.
#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace veskarod {
namespace {

// True when the descriptor is open on /dev/null.
bool is_dev_null(int descriptor) {
  struct stat on_descriptor {};
  struct stat dev_null {};
  return ::fstat(descriptor, &on_descriptor) == 0 && ::stat("/dev/null", &dev_null) == 0 &&
         on_descriptor.st_rdev == dev_null.st_rdev && S_ISCHR(on_descriptor.st_mode);
}

// Runs the body in a child with `closed` closed first; the child's exit
// status is the body's result (0 for passed).
int in_child(const std::vector<int>& closed, int (*body)()) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int descriptor : closed) {
      ::close(descriptor);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(StandardDescriptors, EveryClosedOneGetsDevNullAndALaterFileTakesANewNumber) {
  const int result = in_child({0, 1, 2}, [] {
    const ClosedDescriptors closed = open_standard_descriptors();
    if (!closed.input || !closed.output || !closed.error) {
      return 15;
    }
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
      if (!is_dev_null(descriptor)) {
        return 10 + descriptor;
      }
    }
    const int later = ::open("/dev/zero", O_RDONLY);
    return later > 2 ? 0 : 20;
  });
  EXPECT_EQ(result, 0);
}

TEST(StandardDescriptors, OnlyTheClosedOneIsReplaced) {
  // Standard output alone closed, as by `veskarod >&-`: it gets /dev/null for
  // writing, and standard error keeps what it was.
  const int result = in_child({1}, [] {
    struct stat before {};
    if (::fstat(2, &before) != 0) {
      return 30;
    }
    const ClosedDescriptors closed = open_standard_descriptors();
    if (!is_dev_null(1) || (::fcntl(1, F_GETFL) & O_ACCMODE) != O_WRONLY) {
      return 31;
    }
    // Told apart from one that was open on /dev/null from the start.
    if (closed.input || !closed.output || closed.error || open_standard_descriptors().output) {
      return 33;
    }
    struct stat after {};
    ::fstat(2, &after);
    return after.st_ino == before.st_ino && after.st_dev == before.st_dev ? 0 : 32;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace veskarod
