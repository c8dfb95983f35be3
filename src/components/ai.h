#pragma once

#include <memory>

#include "actions.h"
#include "components/base_component.h"

namespace veskarod {

class Actor;

// A worker behaviour: each perform is one turn of the actor it drives.
class BaseAI : public Action, public BaseComponent {
 public:
  explicit BaseAI(Entity* owner) : Action(owner), BaseComponent(owner) {}

  // The same behaviour with its state, driving another actor.
  virtual std::unique_ptr<BaseAI> clone_for(Actor& owner) const = 0;
};

}  // namespace veskarod
