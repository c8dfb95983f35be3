/*
 * Makes perform throw for any command whose class does not override it.
 */
#include "world/action.h"

namespace veskarod {

void Action::perform() { throw NotImplementedError("perform is not implemented for this action"); }

}  // namespace veskarod
