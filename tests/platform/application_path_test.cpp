#include "platform/application_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace veskarod {
namespace {

TEST(ApplicationPath, IsTheFolderOfTheRunningExecutableWhateverTheWorkingDirectory) {
  const std::filesystem::path expected =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  const std::string found = get_app_path();
  std::filesystem::current_path(before);
  EXPECT_EQ(found, expected.string());
  EXPECT_NE(found.back(), '/');
}

}  // namespace
}  // namespace veskarod
