#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace veskarod {

ClosedDescriptors open_standard_descriptors() {
  ClosedDescriptors closed;
  bool* const found_closed[] = {&closed.input, &closed.output, &closed.error};
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    *found_closed[descriptor] = true;
    // open returns the lowest free descriptor: this one, as those below it
    // are open by now.
    const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
  return closed;
}

}  // namespace veskarod
