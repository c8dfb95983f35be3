/*
 * Commands that an entity carries out, each built with the entity and its operands and run by
 * perform(). The directed ones keep a step (dx, dy) and work out the target cell from where the
 * entity stands at the call, so it must be on a map by then. A bump hands over to a touch or a
 * movement, depending on whether an entity blocks that cell.
 */
#pragma once

#include <string>
#include <utility>

#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class Entity;

class EscapeAction : public Action {
 public:
  using Action::Action;
  void perform() override;
};

class ActionWithDirection : public Action {
 public:
  ActionWithDirection(Entity* entity, int dx, int dy) : Action(entity), dx(dx), dy(dy) {}

  Point dest_xy() const;
  Entity* blocking_entity();

  int dx;
  int dy;
};

// A refused step prints a diagnostic and leaves entity, view and ground as they were. An allowed
// one moves the view first, then the entity.
class MovementAction : public ActionWithDirection {
 public:
  using ActionWithDirection::ActionWithDirection;
  void perform() override;
};

class BumpAction : public ActionWithDirection {
 public:
  using ActionWithDirection::ActionWithDirection;
  void perform() override;
};

class TouchAction : public ActionWithDirection {
 public:
  using ActionWithDirection::ActionWithDirection;
  void perform() override;
};

class MapRenderCageUpdateAction : public ActionWithDirection {
 public:
  using ActionWithDirection::ActionWithDirection;
  void perform() override;
};

class WaitAction : public Action {
 public:
  using Action::Action;
  void perform() override;
};

class DigAction : public Action {
 public:
  using Action::Action;
  void perform() override;
};

class DiscoverArtefactAction : public Action {
 public:
  DiscoverArtefactAction(Entity* entity, int x, int y) : Action(entity), x(x), y(y) {}
  void perform() override;

  // Where the artefact spawns, which need not be the entity's own cell.
  int x;
  int y;
};

// Shows the named poster and arranges for it to hide five seconds later; when
// no timer can be arranged, the poster is hidden again at once.
class DisplayPosterAction : public Action {
 public:
  DisplayPosterAction(Entity* entity, std::string poster)
      : Action(entity), poster(std::move(poster)) {}
  void perform() override;

  std::string poster;
};

// Hides the named poster, whatever its state.
class HidePosterAction : public Action {
 public:
  HidePosterAction(Entity* entity, std::string poster)
      : Action(entity), poster(std::move(poster)) {}
  void perform() override;

  std::string poster;
};

}  // namespace veskarod
