#pragma once

#include <memory>
#include <string>

#include "common/xp_test_helpers.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"

namespace veskarod::test {

// A scratch application directory holding the ten posters of write_posters
// and nothing else (no painted quarter, no gauge), and the game's world built
// over it as every program builds its world.
class ScratchAppDir {
 public:
  ScratchAppDir() { write_posters(dir_.path()); }

  // The game's engine over the directory as it stands now.
  std::unique_ptr<Engine> build() const {
    return build_engine(std::make_unique<MonasteryScenario>(), dir_.str());
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::string str() const { return dir_.str(); }

 private:
  TempDir dir_;
};

}  // namespace veskarod::test
