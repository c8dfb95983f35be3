#include "platform/diagnostics.h"

#include <iostream>

namespace veskarod {

void print_diagnostic(std::string_view line) { std::cout << line << std::endl; }

}  // namespace veskarod
