#pragma once

namespace veskarod {

// Which of standard input, output and error were found closed.
struct ClosedDescriptors {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that standard input, output and error never share a descriptor with a file
// or socket opened later, and says which were closed: what is written to
// them now goes nowhere. Descriptors that are open are left as they are;
// one that cannot be opened is left closed.
ClosedDescriptors open_standard_descriptors();

}  // namespace veskarod
