#include "actions/actions.h"
#include "images/poster.h"
#include "shell/engine.h"

namespace veskarod {

void DisplayPosterAction::perform() {
  Engine& owner = engine();
  Poster* shown = owner.posters.find(poster);
  // Only a find beyond the last artefact poster asks for a name not in the
  // table; there is nothing to show for it.
  if (shown == nullptr) {
    return;
  }
  // A show while shown neither postpones nor doubles the pending hide.
  if (!shown->invisible.load()) {
    return;
  }
  shown->invisible.store(false);
  owner.poster_timers.start(owner.poster_display_time, [acting = entity, name = poster] {
    HidePosterAction(acting, name).perform();
  });
}

void HidePosterAction::perform() {
  if (Poster* hidden = engine().posters.find(poster)) {
    hidden->invisible.store(true);
  }
}

}  // namespace veskarod
