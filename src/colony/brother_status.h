#pragma once

#include <string>

namespace veskarod {

class Actor;
class Animal;

// What a brother is doing, as the player reads it over him: the job he
// holds and where ("Build Wall at (41, 29)", "Pray in the Quire"), whom a
// finished wall waits for ("waiting for Player to step off"), a stroll, or
// "Idle". Empty for an actor that is no brother.
std::string doing_text(const Actor& actor);

// "Hunger 80 Thirst 75 Energy 60".
std::string needs_text(const Animal& animal);

}  // namespace veskarod
