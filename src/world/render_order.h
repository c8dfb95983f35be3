#pragma once

namespace veskarod {

// Entities are drawn in ascending value: higher values end up on top.
enum class RenderOrder { CORPSE = 1, PROP = 2, ACTOR = 3 };

}  // namespace veskarod
