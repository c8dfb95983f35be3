#include "platform/plan_phase.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace veskarod::plan_phase {

namespace {
// A debugging aid, not game state: set and cleared by the frame loop's
// thread around each plan phase, read from any thread.
std::atomic<bool>& flag() {
  static std::atomic<bool> planning{false};
  return planning;
}
}  // namespace

bool active() { return flag().load(std::memory_order_acquire); }

void check(const char* what) {
  if (active()) {
    throw std::logic_error(std::string(what) + " during the plan phase");
  }
}

Scope::Scope() {
  if (flag().exchange(true, std::memory_order_acq_rel)) {
    throw std::logic_error("a plan phase inside a plan phase");
  }
}

Scope::~Scope() { flag().store(false, std::memory_order_release); }

}  // namespace veskarod::plan_phase
