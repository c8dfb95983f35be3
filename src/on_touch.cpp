/*
 * A touch performs a temporary DisplayPosterAction on the touched entity; clones receive the same
 * poster.
 */
#include "on_touch.h"

namespace veskarod {

void OnTouchPoster::perform(Entity& touched) { DisplayPosterAction(&touched, poster).perform(); }

std::unique_ptr<BaseTouch> OnTouchPoster::clone() const {
  return std::make_unique<OnTouchPoster>(poster);
}

}  // namespace veskarod
