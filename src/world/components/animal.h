#pragma once

#include "world/components/base_component.h"

namespace veskarod {

// An actor's bodily needs. Every value is clamped to its range when set.
class Animal : public BaseComponent {
 public:
  explicit Animal(int hp) : BaseComponent(nullptr), max_hp_(hp), hp_(hp) {}

  int max_hp() const { return max_hp_; }
  int max_want_level() const { return max_want_level_; }

  int hp() const { return hp_; }
  int hunger() const { return hunger_; }
  int thirst() const { return thirst_; }
  int energy() const { return energy_; }

  void set_hp(int value);
  void set_hunger(int value);
  void set_thirst(int value);
  void set_energy(int value);

 private:
  int max_hp_;
  int hp_;
  int max_want_level_ = 100;
  int hunger_ = 100;
  int thirst_ = 100;
  int energy_ = 100;
};

}  // namespace veskarod
