#include "actions/actions.h"
#include "images/poster.h"
#include "platform/timer.h"
#include "shell/engine.h"

namespace veskarod {

void DisplayPosterAction::perform() {
  Engine& owner = engine();
  Poster* shown = owner.posters->find(poster);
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
  // The hide reaches the poster alone, not the entity that showed it: the
  // poster lives as long as the engine, whose timers stop before it goes.
  const bool scheduled = owner.poster_timers->start(owner.poster_display_time,
                                                    [shown] { shown->invisible.store(true); });
  if (!scheduled) {
    // No timer thread to hide it later: a poster that never goes away would
    // cover the view for good, so it goes at once.
    shown->invisible.store(true);
  }
}

void HidePosterAction::perform() {
  if (Poster* hidden = engine().posters->find(poster)) {
    hidden->invisible.store(true);
  }
}

}  // namespace veskarod
