#pragma once

namespace veskarod {

// What a job of the monastery's day serves, as opposed to work a player
// ordered: a job is plain data, and what finishing it does follows from its
// duty alone (finish_duty), never from hooks of its own.
enum class Duty { PRAY, EAT, SLEEP, FARM };

}  // namespace veskarod
