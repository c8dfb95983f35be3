#pragma once

#include <cstddef>
#include <cstdint>

namespace veskarod {

// The brothers in play, those working on ordered work and those idle, kept
// by the brothers themselves as they come into play, leave it, and take up
// and let go of jobs, so that nobody walks the crowd to count them.
class WorkTally {
 public:
  // A brother comes into play, working or idle.
  void join(bool working) { ++(working ? working_ : idle_); }
  // A brother counted as working or idle leaves play.
  void leave(bool working) { --(working ? working_ : idle_); }
  // A brother in play goes from working or idle to working or idle.
  void change(bool was_working, bool working) {
    leave(was_working);
    join(working);
  }

  std::size_t working() const { return working_; }
  std::size_t idle() const { return idle_; }

  // A number that no brother counted here was given before: how a job tells
  // the brothers who gave it up.
  std::uint64_t next_serial() { return ++serials_; }
  // The numbers given so far, and the count a resumed colony goes on from.
  std::uint64_t serials() const { return serials_; }
  void resume_serials(std::uint64_t given) { serials_ = given; }

 private:
  std::size_t working_ = 0;
  std::size_t idle_ = 0;
  std::uint64_t serials_ = 0;
};

}  // namespace veskarod
