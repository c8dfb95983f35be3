#pragma once

#include <sys/types.h>

namespace veskarod {

// Holds back what anything in the process writes to standard error
// (descriptor 2) from construction on, until release() writes it out after
// all or drop() throws it away; destruction releases what is still held.
// Should the process die while holding, by exit, abort, a signal or a
// sanitizer's report, what was held still reaches standard error: a keeper
// process, forked at construction, writes it out once the holder is gone.
// Where the system gives no place to hold it, nothing is held and the writes
// go out as they happen. Every descriptor the hold opens is close-on-exec.
class HeldStderr {
 public:
  HeldStderr();
  ~HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  // Puts standard error back and writes out what was held.
  void release();
  // Puts standard error back and forgets what was held.
  void drop();

 private:
  // Puts standard error back and stands the keeper down; true when
  // something was held and standard error is back. Where it cannot be put
  // back, the hold stays (forgetting what it held so far if `forget`), and
  // the keeper writes out what comes after when the process ends.
  bool restore(bool forget);

  int saved_ = -1;    // standard error as it was
  int held_ = -1;     // the memory file that took its place
  int verdict_ = -1;  // the pipe that stands the keeper down
  pid_t keeper_ = -1;
};

}  // namespace veskarod
