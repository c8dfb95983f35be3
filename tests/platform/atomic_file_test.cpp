/*
 * Checks that a file is replaced whole or left as it was, and that a write clears away what dead
 * writers left beside its target. The tests use real files in a scratch folder. They rely on the
 * name of the file aside, which is the target's name, then ".new-" and the writer's process
 * number.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/xp_test_helpers.h"

namespace veskarod {
namespace {

// A file that cannot be opened reads as an empty string, so a missing save fails the comparison
// with its expected text.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The number of a process that has run and gone.
pid_t gone_process() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  // Until it is waited for, an ended child keeps its process number as a zombie and would still
  // pass for a running writer.
  waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFile, ReplacesTheFileWholeInFoldersItMakes) {
  const test::TempDir dir;
  const auto file = dir.path() / "a" / "b" / "colony.sav";
  write_file_atomically(file.string(), "first");
  write_file_atomically(file.string(), "second, longer");
  EXPECT_EQ(contents(file), "second, longer");
  // Only colony.sav may be in the folder, which counts as 1; a leftover file aside would make it
  // 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a file aside was left behind";
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNothingAside) {
  const test::TempDir dir;
  const auto file = dir.path() / "colony.sav";
  write_file_atomically(file.string(), "kept");
  // A folder where the file aside would go makes the write fail.
  std::filesystem::create_directory(file.string() + ".new-" + std::to_string(getpid()));
  // The write runs in this process, so its file aside would carry the number from getpid(), which
  // is the name the folder already holds.
  EXPECT_THROW(write_file_atomically(file.string(), "lost"), std::runtime_error);
  EXPECT_EQ(contents(file), "kept");
}

TEST(AtomicFile, RemovesWhatKilledWritersLeftAsideAndNothingElse) {
  const test::TempDir dir;
  const auto file = dir.path() / "colony.sav";
  const auto stale = dir.path() / ("colony.sav.new-" + std::to_string(gone_process()));
  // A writer still running (this test's parent stands for one), another
  // save's file aside, and names that only look like one.
  const auto running = dir.path() / ("colony.sav.new-" + std::to_string(getppid()));
  // Its writer is gone too, so only the different target name protects it.
  const auto other = dir.path() / ("other.sav.new-" + std::to_string(gone_process()));
  // Starts with digits on purpose: a parse that stopped at the "x" would take it for process 12.
  const auto not_a_number = dir.path() / "colony.sav.new-12x";
  for (const auto& aside : {stale, running, other, not_a_number}) {
    write(aside, "half a save");
  }
  write_file_atomically(file.string(), "whole");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(not_a_number));
  EXPECT_EQ(contents(file), "whole");
}

}  // namespace
}  // namespace veskarod
