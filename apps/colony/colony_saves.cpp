/*
 * Decides which file a run saves to, how its colony begins, and carries out the saves.
 * colony_start either settles a seed or reads and decodes a whole save before any engine exists.
 * ColonySaver goes the other way, from the live engine through capture and encoding to the file.
 * Reading reports failure by throwing, while saving catches the exception and returns false, so
 * play can go on.
 */
#include "colony_saves.h"

#include <cstdlib>
#include <ostream>
#include <random>
#include <stdexcept>

#include "platform/atomic_file.h"
#include "platform/one_line.h"
#include "platform/save_container.h"
#include "shell/colony_state.h"
#include "shell/engine.h"

namespace veskarod::colony_program {

namespace {
constexpr const char* PROGRAM = "veskarod-colony";

// False for null, empty and relative paths alike.
bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }
}  // namespace

std::string default_save_path(const char* xdg_data_home, const char* home) {
  std::string data;
  // With XDG_DATA_HOME "data", which is relative, and HOME "/home/user", the result is
  // /home/user/.local/share/veskarod/colony.sav.
  if (absolute(xdg_data_home)) {
    data = xdg_data_home;
  } else if (home != nullptr && home[0] != '\0') {
    data = std::string(home) + "/.local/share";
  } else {
    throw std::runtime_error(
        "cannot tell where to save the colony: neither XDG_DATA_HOME nor HOME is set "
        "(give --save FILE)");
  }
  return data + "/veskarod/colony.sav";
}

std::string save_path(const Options& options) {
  if (options.save) {
    return *options.save;
  }
  // The environment is read only without --save, so a file given there works even when neither
  // variable is set.
  return default_save_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

colony_save::Colony read_colony(const std::string& path) {
  try {
    return colony_save::decode(read_saved_file(path));
  } catch (const SaveRefused& refusal) {
    throw std::runtime_error(path + " " + refusal.what());
  }
}

ColonyStart colony_start(const Options& options) {
  ColonyStart start;
  if (options.start == Options::Start::NEW) {
    if (options.seed) {
      start.seed = *options.seed;
    } else {
      std::random_device device;
      // One call of the device gives 32 bits, so two are joined to fill the 64-bit seed.
      start.seed = (std::uint64_t{device()} << 32) ^ device();
    }
    return start;
  }
  // --continue with --save reads the very file the run will write, while --load A --save B reads A
  // and leaves it alone.
  start.resumed_from =
      options.start == Options::Start::RESUME_FILE ? options.load : save_path(options);
  auto colony = std::make_shared<colony_save::Colony>(read_colony(start.resumed_from));
  start.seed = colony->seed;
  start.resumed = std::move(colony);
  return start;
}

ColonySaver::ColonySaver(std::string path, std::uint64_t seed)
    : path_(std::move(path)), seed_(seed) {}

bool ColonySaver::save(Engine& engine, std::ostream& errors) const {
  try {
    // Capturing and encoding finish before the write is called, so a failure in either never
    // touches the file.
    write_file_atomically(path_,
                          colony_save::encode(capture_colony(engine, seed_), VESKAROD_VERSION));
    return true;
  } catch (const std::exception& error) {
    const std::string why = one_line(error.what());
    engine.log_message("The colony was not saved: " + why, RED);
    errors << PROGRAM << ": " << why << std::endl;
    return false;
  }
}

}  // namespace veskarod::colony_program
