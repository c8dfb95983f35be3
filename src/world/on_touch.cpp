#include "world/on_touch.h"

// Showing a poster is a command of play: the touch reaches up to it.
#include "actions/actions.h"

namespace veskarod {

void OnTouchPoster::perform(Entity& touched) { DisplayPosterAction(&touched, poster).perform(); }

std::unique_ptr<BaseTouch> OnTouchPoster::clone() const {
  return std::make_unique<OnTouchPoster>(poster);
}

}  // namespace veskarod
