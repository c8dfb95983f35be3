#include "world/colours.h"

namespace veskarod {

namespace {
int lerp_channel(int from, int to, double t) {
  // The conversion to int truncates toward zero, which the blends rely on.
  return static_cast<int>(from + t * (to - from));
}
}  // namespace

Colour colour_lerp(const Colour& colour1, const Colour& colour2, double t) {
  return Colour{lerp_channel(colour1.r, colour2.r, t), lerp_channel(colour1.g, colour2.g, t),
                lerp_channel(colour1.b, colour2.b, t)};
}

}  // namespace veskarod
