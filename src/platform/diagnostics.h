#pragma once

#include <string_view>

namespace veskarod {

// Writes one diagnostic line to standard output and flushes it, so a reader
// sees each line as it happens.
void print_diagnostic(std::string_view line);

}  // namespace veskarod
