#pragma once

#include <memory>
#include <string>

#include "world/action.h"
#include "world/components/base_component.h"

namespace veskarod {

// What happens when an entity is touched; it acts on the entity handed to it.
class BaseTouch : public Action, public BaseComponent {
 public:
  BaseTouch() : Action(nullptr), BaseComponent(nullptr) {}

  using Action::perform;
  virtual void perform(Entity& touched) = 0;
  virtual std::unique_ptr<BaseTouch> clone() const = 0;
};

// Shows the named poster for the touched entity.
class OnTouchPoster : public BaseTouch {
 public:
  explicit OnTouchPoster(std::string poster) : poster(std::move(poster)) {}

  using BaseTouch::perform;
  void perform(Entity& touched) override;
  std::unique_ptr<BaseTouch> clone() const override;

  std::string poster;
};

}  // namespace veskarod
