#pragma once

namespace veskarod {

// Holds back what anything in the process writes to standard error
// (descriptor 2) from construction on, until release() writes it out after
// all or drop() throws it away; destruction releases what is still held.
// Where the system gives no place to hold it, nothing is held and the
// writes go out as they happen.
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
  // Puts standard error back; true when something was held.
  bool restore();

  int saved_ = -1;  // standard error as it was
  int held_ = -1;   // the memory file that took its place
};

}  // namespace veskarod
