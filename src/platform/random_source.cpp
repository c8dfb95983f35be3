/*
 * Hands out the program's draws from one mt19937_64, built on first use and started from
 * std::random_device, or, in uniform alone, from a queue of scripted values that go first. Both
 * drawing functions pass plan_phase::check before they touch that shared state. seed and
 * restore_state empty the queue as well, so what follows them comes from the generator.
 */
#include "platform/random_source.h"

#include <deque>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/plan_phase.h"

namespace veskarod::random_source {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 generator{[] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }()};
  return generator;
}
std::deque<double>& scripted() {
  static std::deque<double> draws;
  return draws;
}
}  // namespace

double uniform() {
  plan_phase::check("a random draw");
  if (!scripted().empty()) {
    const double draw = scripted().front();
    scripted().pop_front();
    return draw;
  }
  return std::uniform_real_distribution<double>{0.0, 1.0}(engine());
}

void script_uniform(std::vector<double> draws) { scripted().assign(draws.begin(), draws.end()); }

int uniform_int(int low, int high) {
  plan_phase::check("a random draw");
  return std::uniform_int_distribution<int>{low, high}(engine());
}

void seed(std::uint64_t value) {
  engine().seed(value);
  scripted().clear();
}

std::string state() {
  std::ostringstream text;
  text << engine();
  return text.str();
}

void restore_state(const std::string& text) {
  std::istringstream in(text);
  // Read into a spare generator, so that a refused text leaves engine() and the scripted draws as
  // they were.
  std::mt19937_64 restored;
  in >> restored;
  // The state is 312 words and nothing after them.
  if (in.fail() || !(in >> std::ws).eof()) {
    throw std::invalid_argument("not a state of the random source");
  }
  engine() = restored;
  scripted().clear();
}

}  // namespace veskarod::random_source
