#include "platform/application_path.h"

#include <filesystem>
#include <stdexcept>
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
}  // namespace

std::string get_app_path() {
  const std::filesystem::path here = executable_directory();
  std::error_code error;
  if (!std::filesystem::exists(here / "quorvel_12x12.png", error)) {
    const std::filesystem::path installed = here.parent_path() / "share" / "veskarod";
    if (here.filename() == "bin" && std::filesystem::is_directory(installed, error)) {
      return installed.string();
    }
  }
  return here.string();
}

}  // namespace veskarod
