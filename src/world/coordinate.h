#pragma once

namespace veskarod {

class Entity;

// One coordinate of an entity's position. Anyone reads it as an int; only the
// entity itself writes it (moving, placing, spawning), so that every change
// of position reaches the map's index of what stands on each cell.
class Coordinate {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): made from plain ints everywhere.
  constexpr Coordinate(int value) : value_(value) {}
  // NOLINTNEXTLINE(google-explicit-constructor): read as a plain int everywhere.
  constexpr operator int() const { return value_; }
  Coordinate(const Coordinate&) = default;

 private:
  friend class Entity;
  Coordinate& operator=(const Coordinate&) = default;

  int value_;
};

}  // namespace veskarod
