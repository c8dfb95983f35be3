/*
 * Prints one flushed line, but throws std::logic_error before printing during a plan phase.
 */
#include "platform/diagnostics.h"

#include <iostream>

#include "platform/plan_phase.h"

namespace veskarod {

void print_diagnostic(std::string_view line) {
  plan_phase::check("a diagnostic line");
  std::cout << line << std::endl;
}

}  // namespace veskarod
