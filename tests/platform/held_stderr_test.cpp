// Standard error held back: dropped, it never appears; released, it appears
// after what was written before the hold, and before what comes after.
#include "platform/held_stderr.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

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

}  // namespace
}  // namespace veskarod
