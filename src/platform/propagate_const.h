#pragma once

#include <experimental/propagate_const>

namespace veskarod {

// A pointer (raw or smart) that passes its holder's constness on to what it
// points at: through a const holder it reaches only a const object. The world
// keeps its back references and owned parts in these, so whatever is handed
// a const reference (the tick's plan phase) can read down the whole object
// graph and write nowhere.
template <typename Pointer>
using propagate_const = std::experimental::propagate_const<Pointer>;

// The plain pointer inside, for copying one: a propagate_const is not
// copyable, as a copy could write through what a const original may not.
template <typename Pointer>
Pointer underlying(const propagate_const<Pointer>& pointer) {
  return std::experimental::get_underlying(pointer);
}

}  // namespace veskarod
