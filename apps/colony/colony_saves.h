#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "command_line.h"
#include "shell/colony_save.h"

namespace veskarod {
class Engine;
}  // namespace veskarod

namespace veskarod::colony_program {

// Where a run saves unless told: $XDG_DATA_HOME/veskarod/colony.sav, with
// XDG_DATA_HOME $HOME/.local/share where it is unset, empty or not an
// absolute path (as the XDG base directories have it). Throws
// std::runtime_error when neither tells a place.
std::string default_save_path(const char* xdg_data_home, const char* home);

// Where this run saves: the file of --save, else the default place, from the
// environment.
std::string save_path(const Options& options);

// How a run's colony begins: from the seed, or taken back from a save.
struct ColonyStart {
  // The seed of the colony's one random source: given, drawn, or the save's.
  std::uint64_t seed = 0;
  // The colony saved, for a resumed run; none for a new colony.
  std::shared_ptr<const colony_save::Colony> resumed;
  // The file it was read from.
  std::string resumed_from;
};

// The start the options ask for: the save of --load, or of --continue (the
// file this run saves to), read and checked whole; else a new colony of the
// seed given, or of one drawn now. A save missing or bad throws
// std::runtime_error, its one line naming the file; the file is only read.
ColonyStart colony_start(const Options& options);

// The colony saved to one file, again and again through a run. Each save
// replaces the last whole or not at all.
class ColonySaver {
 public:
  ColonySaver(std::string path, std::uint64_t seed);

  // Writes the colony as it stands. A save that fails says so in the
  // message log and, after the program's name, on `errors`, and leaves the
  // file as it was; the colony goes on. Whether it was written.
  bool save(Engine& engine, std::ostream& errors) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::uint64_t seed_;
};

// The colony in the save at `path`; throws std::runtime_error, naming the
// file and what is wrong with it, for a save missing or bad.
colony_save::Colony read_colony(const std::string& path);

}  // namespace veskarod::colony_program
