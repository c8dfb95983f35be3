#pragma once

namespace veskarod {

// Where movers may step, and whose steps move the view. The engine holds one;
// the game keeps the first.
enum class MovementBounds {
  // Every mover stays inside the view, and every successful step moves the
  // view's cage, whoever takes it.
  VIEW,
  // Movers keep to the map, wherever the view is; only the player's steps
  // move the cage, so workers walking about never drag the view along.
  MAP,
};

}  // namespace veskarod
