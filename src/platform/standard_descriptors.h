#pragma once

namespace veskarod {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that standard input, output and error never share a descriptor with a file
// or socket opened later. Descriptors that are open are left as they are;
// one that cannot be opened is left closed.
void open_standard_descriptors();

}  // namespace veskarod
