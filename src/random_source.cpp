/*
 * Draws real and whole numbers from one mt19937_64 shared by all callers, built on first use from
 * std::random_device and put in a known state by seed.
 */
#include "random_source.h"

#include <random>

namespace veskarod::random_source {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 generator{[] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }()};
  return generator;
}
}  // namespace

double uniform() { return std::uniform_real_distribution<double>{0.0, 1.0}(engine()); }

int uniform_int(int low, int high) {
  return std::uniform_int_distribution<int>{low, high}(engine());
}

void seed(std::uint64_t value) { engine().seed(value); }

}  // namespace veskarod::random_source
