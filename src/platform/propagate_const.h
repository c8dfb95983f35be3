#pragma once

#include <experimental/propagate_const>
#include <vector>

namespace veskarod {

// A pointer (raw or smart) that passes its holder's constness on to what it
// points at: through a const holder it reaches only a const object. The world
// keeps its back references and owned parts in these, so whatever is handed
// a const reference (the tick's plan phase) can read down the whole object
// graph and write nowhere.
template <typename Pointer>
using propagate_const = std::experimental::propagate_const<Pointer>;

// The pointer inside a writable propagate_const, for handing on what it owns
// (a unique_ptr moved out).
template <typename Pointer>
Pointer& underlying(propagate_const<Pointer>& pointer) {
  return std::experimental::get_underlying(pointer);
}

// Through a const propagate_const only a pointer to const: nothing unwraps a
// read-only part into a writable one.
template <typename Pointer>
auto underlying(const propagate_const<Pointer>& pointer) {
  return pointer.get();
}

// Plain pointers to what the owning `slots` hold, in order, each const with
// the list it is in. The list is the caller's own: whatever is done to it
// leaves the slots, and what they own, alone.
template <typename Pointer>
auto pointers_to(std::vector<propagate_const<Pointer>>& slots) {
  using Element = typename propagate_const<Pointer>::element_type;
  std::vector<propagate_const<Element*>> pointers;
  pointers.reserve(slots.size());
  for (auto& slot : slots) {
    pointers.emplace_back(slot.get());
  }
  return pointers;
}

}  // namespace veskarod
