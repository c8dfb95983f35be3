#include "platform/held_stderr.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>

namespace veskarod {

HeldStderr::HeldStderr() {
  std::cerr.flush();
  std::fflush(stderr);
  held_ = ::memfd_create("veskarod-held-stderr", MFD_CLOEXEC);
  saved_ = held_ == -1 ? -1 : ::dup(2);
  if (saved_ == -1 || ::dup2(held_, 2) == -1) {
    if (saved_ != -1) {
      ::close(saved_);
    }
    if (held_ != -1) {
      ::close(held_);
    }
    saved_ = -1;
    held_ = -1;
  }
}

HeldStderr::~HeldStderr() { release(); }

bool HeldStderr::restore() {
  if (held_ == -1) {
    return false;
  }
  std::cerr.flush();
  std::fflush(stderr);
  ::dup2(saved_, 2);
  ::close(saved_);
  saved_ = -1;
  return true;
}

void HeldStderr::release() {
  if (!restore()) {
    return;
  }
  std::array<char, 4096> buffer{};
  ::lseek(held_, 0, SEEK_SET);
  for (ssize_t got = 0; (got = ::read(held_, buffer.data(), buffer.size())) > 0;) {
    if (::write(2, buffer.data(), static_cast<std::size_t>(got)) != got) {
      break;
    }
  }
  ::close(held_);
  held_ = -1;
}

void HeldStderr::drop() {
  if (restore()) {
    ::close(held_);
    held_ = -1;
  }
}

}  // namespace veskarod
