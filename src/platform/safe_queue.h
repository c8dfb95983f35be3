#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace veskarod {

// A first-in first-out queue without a size limit that several threads may
// use at once. Taking never waits: a caller that finds it empty gets nothing.
template <typename T>
class SafeQueue {
 public:
  SafeQueue() = default;
  SafeQueue(const SafeQueue&) = delete;
  SafeQueue& operator=(const SafeQueue&) = delete;

  void push(T item) {
    const std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }

  bool empty() const {
    const std::lock_guard lock(mutex_);
    return items_.empty();
  }

  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return items_.size();
  }

  // How many items `predicate` holds for, as the queue stands.
  template <typename Predicate>
  std::size_t count_if(Predicate predicate) const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), predicate));
  }

  // Hands each item to `visit`, front first, as the queue stands; `visit`
  // must not use the queue.
  template <typename Visit>
  void for_each(Visit visit) const {
    const std::lock_guard lock(mutex_);
    for (const T& item : items_) {
      visit(item);
    }
  }

  // The first item from the front that `wanted` holds for, removed from the
  // queue; the others keep their places. Nothing when it holds for none.
  template <typename Predicate>
  std::optional<T> try_pop_if(Predicate wanted) {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(items_.begin(), items_.end(), wanted);
    if (found == items_.end()) {
      return std::nullopt;
    }
    std::optional<T> taken{std::move(*found)};
    items_.erase(found);
    return taken;
  }

  // Every item that `wanted` holds for, front first, removed from the queue
  // under one lock; the others keep their places.
  template <typename Predicate>
  std::vector<T> take_all_if(Predicate wanted) {
    const std::lock_guard lock(mutex_);
    std::vector<T> taken;
    const auto kept = std::stable_partition(items_.begin(), items_.end(),
                                            [&](const T& item) { return !wanted(item); });
    std::move(kept, items_.end(), std::back_inserter(taken));
    items_.erase(kept, items_.end());
    return taken;
  }

  // The item at the front, removed from the queue; nothing when it is empty.
  // Testing and taking happen under one lock, so two takers never get the
  // same item and neither finds the queue emptied under it.
  std::optional<T> try_pop() {
    const std::lock_guard lock(mutex_);
    if (items_.empty()) {
      return std::nullopt;
    }
    std::optional<T> front{std::move(items_.front())};
    items_.pop_front();
    return front;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<T> items_;
};

}  // namespace veskarod
