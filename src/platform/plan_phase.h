#pragma once

namespace veskarod::plan_phase {

// The engine's plan phase runs path searches on several threads while the
// world stands still. Anything that draws a random number, prints or changes
// the world calls check() first, so such an act during the phase fails at
// once, on whichever thread, instead of racing.

// Whether a plan phase is running.
bool active();

// Throws std::logic_error naming `what` (for example "a random draw") when
// called during a plan phase; does nothing otherwise.
void check(const char* what);

// Marks the plan phase for its lifetime. Phases do not nest.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace veskarod::plan_phase
