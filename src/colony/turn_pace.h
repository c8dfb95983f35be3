#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

namespace veskarod {

// The colony's pace: how many turns each frame brings due, from the time the
// frame stands for. At 1x every turn taker takes four turns a second; each
// faster speed doubles that, up to 8x; paused, nothing is due. What a frame
// leaves over carries to the next, so every frame carries its even share and
// no turn is lost or made twice.
class TurnPace {
 public:
  static constexpr double TURNS_PER_SECOND = 4.0;
  static constexpr int FASTEST = 8;
  // The most play time one frame stands for: after a stall (a window being
  // dragged, a busy machine) the colony falls behind instead of making one
  // frame carry the turns of the whole stall.
  static constexpr std::chrono::duration<double> LONGEST_FRAME{0.25};

  // At `speed` (1, 2, 4 or 8), running; throws std::invalid_argument for
  // any other speed.
  explicit TurnPace(int speed = 1);

  // What one frame brings due.
  struct Due {
    // Turns over all takers, to be made in this frame.
    std::size_t turns = 0;
    // Whole rounds (a turn for every taker) completed, each a tick of the
    // calendar.
    int rounds = 0;
    friend bool operator==(const Due&, const Due&) = default;
  };

  // The turns due for a frame of `elapsed` play time with `takers` turn
  // takers. A negative time counts as none.
  Due advance(std::chrono::duration<double> elapsed, std::size_t takers);

  // Doubles the speed, up to 8x.
  void faster();
  // Halves the speed, down to 1x.
  void slower();
  // Paused: no turn is due, whatever the time; the speed is kept.
  void toggle_pause() { paused_ = !paused_; }

  bool paused() const { return paused_; }
  // 1, 2, 4 or 8.
  int speed() const { return speed_; }
  // "Paused", or the speed: "1x", "2x", "4x", "8x".
  std::string label() const;

  // Notes that a frame of `elapsed` play time took `turns` turns among
  // `takers` turn takers, for the pace reached. A paused frame or one with
  // no takers is not noted.
  void record(std::chrono::duration<double> elapsed, std::size_t turns, std::size_t takers);
  // The pace the colony kept over the last second of frames noted, as a
  // multiple of 1x; the speed asked before any frame was noted.
  double reached() const;
  // Whether the pace reached falls short of the speed asked by more than
  // what the read-out's one decimal shows.
  bool falls_behind() const;
  // The pace as the panel shows it: the speed asked ("8x"), and beside it the
  // pace reached where it falls behind ("8x (2.3x)"), paused or not.
  std::string pace_text() const;

  // What a save keeps of the pace: the speed, the pause and the shares of a
  // turn and of a round carried to the next frame. The pace reached starts
  // afresh.
  struct Kept {
    int speed = 1;
    bool paused = false;
    double turns_carried = 0.0;
    double rounds_carried = 0.0;
    friend bool operator==(const Kept&, const Kept&) = default;
  };
  Kept kept() const { return {speed_, paused_, turns_carried_, rounds_carried_}; }
  // Throws std::invalid_argument, changing nothing, for a speed other than
  // 1, 2, 4 or 8 or a share outside [0, 1).
  void resume(const Kept& kept);

 private:
  // A noted frame: its play time and its turns as a share of a round each.
  struct Sample {
    double seconds;
    double rounds;
  };
  // How much play time the pace reached looks back over.
  static constexpr double REACHED_WINDOW = 1.0;

  int speed_ = 1;
  std::deque<Sample> samples_;
  double window_seconds_ = 0.0;
  double window_rounds_ = 0.0;
  bool paused_ = false;
  double turns_carried_ = 0.0;
  double rounds_carried_ = 0.0;
};

}  // namespace veskarod
