/*
 * Checks where the program finds its data, first through the running executable itself, then over
 * folder layouts built in scratch prefixes. The first test asks get_app_path about this very test
 * process. The second hands app_path_for a binary folder directly, so nothing has to be installed
 * and no copy of the program has to run.
 */
#include "platform/application_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/xp_test_helpers.h"

namespace veskarod {
namespace {

TEST(ApplicationPath, IsTheFolderOfTheRunningExecutableWhateverTheWorkingDirectory) {
  const std::filesystem::path expected =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The working directory belongs to the whole process, so it is put back before the checks and
  // later tests start where they expect to.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  const std::string found = get_app_path();
  std::filesystem::current_path(before);
  EXPECT_EQ(found, expected.string());
  EXPECT_NE(found.back(), '/');
}

struct LayoutCase {
  const char* what;
  const char* binary_folder;              // relative to a scratch prefix
  std::vector<const char*> data_folders;  // made empty under the prefix
  // When true, the binary's own folder is expected even if a matching share folder exists: "games"
  // with "share/games/veskarod" then gives "games".
  bool tileset_beside_binary;
  const char* expected;  // relative to the prefix
};

TEST(ApplicationPath, FindsTheDataFolderOfEachInstalledLayout) {
  const LayoutCase cases[] = {
      {"build folder", "build", {}, true, "build"},
      {"bin with its share folder", "bin", {"share/veskarod"}, false, "share/veskarod"},
      {"games with its share folder",
       "games",
       {"share/games/veskarod"},
       false,
       "share/games/veskarod"},
      {"a tileset beside the binary wins", "games", {"share/games/veskarod"}, true, "games"},
      {"games does not take bin's folder", "games", {"share/veskarod"}, false, "games"},
      {"bin does not take games' folder", "bin", {"share/games/veskarod"}, false, "bin"},
      {"nothing installed", "bin", {}, false, "bin"},
      {"another folder name", "tools", {"share/veskarod", "share/games/veskarod"}, false, "tools"},
  };
  for (const LayoutCase& layout : cases) {
    SCOPED_TRACE(layout.what);
    // Made anew for each case, so a share folder from one layout cannot be found by the next.
    const test::TempDir prefix;
    const std::filesystem::path binary_dir = prefix.path() / layout.binary_folder;
    std::filesystem::create_directories(binary_dir);
    for (const char* data : layout.data_folders) {
      std::filesystem::create_directories(prefix.path() / data);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup runs.
    if (layout.tileset_beside_binary) std::ofstream(binary_dir / "quorvel_12x12.png") << "png";
    EXPECT_EQ(app_path_for(binary_dir), (prefix.path() / layout.expected).string());
  }
}

}  // namespace
}  // namespace veskarod
