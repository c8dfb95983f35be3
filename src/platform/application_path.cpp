#include "platform/application_path.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace veskarod {

namespace {
// Read from the running process itself, never from the working directory or
// the environment.
std::filesystem::path executable_directory() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    throw std::runtime_error("cannot find the running executable: " + error.message());
  }
  return exe.parent_path();
}

// Where an installation puts the data, relative to the prefix, by the name of
// the folder it puts the binary in.
struct InstalledLayout {
  std::string_view binary_folder;
  std::string_view data_folder;
};
constexpr std::array<InstalledLayout, 2> INSTALLED_LAYOUTS{{
    {"bin", "share/veskarod"},
    {"games", "share/games/veskarod"},
}};
}  // namespace

std::string app_path_for(const std::filesystem::path& executable_dir) {
  std::error_code error;
  if (std::filesystem::exists(executable_dir / "quorvel_12x12.png", error)) {
    return executable_dir.string();
  }
  for (const InstalledLayout& layout : INSTALLED_LAYOUTS) {
    if (executable_dir.filename() != layout.binary_folder) continue;
    const std::filesystem::path data = executable_dir.parent_path() / layout.data_folder;
    if (std::filesystem::is_directory(data, error)) return data.string();
  }
  return executable_dir.string();
}

std::string get_app_path() { return app_path_for(executable_directory()); }

}  // namespace veskarod
