// Files that are not what the game expects in their place, given to each
// reader of the game's files: every one is refused at once, with a message
// naming the file, before anything is read from it that could block or take
// more than a few megabytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "common/xp_test_helpers.h"
#include "images/file_io.h"
#include "shell/tileset.h"

namespace veskarod {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Reader { Image, Tileset };

struct HostileCase {
  const char* name;
  Reader reader;
  std::function<void(const fs::path&)> make;  // puts the hostile file at the path
  const char* complaint;
};

void fifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
void device(const fs::path& path) { fs::create_symlink("/dev/zero", path); }
void sparse_2gb(const fs::path& path) {
  test::write_file(path, "");
  fs::resize_file(path, std::uintmax_t{2} << 30);
}

std::string u32_be(std::uint32_t value) {
  std::string out;
  test::append_u32(out, value, false);
  return out;
}

std::vector<HostileCase> hostile_cases() {
  return {
      {"FifoImage", Reader::Image, fifo, "is a FIFO"},
      {"FifoTileset", Reader::Tileset, fifo, "is a FIFO"},
      {"DeviceImage", Reader::Image, device, "is a device"},
      {"DeviceTileset", Reader::Tileset, device, "is a device"},
      {"SparseImage", Reader::Image, sparse_2gb, "is larger than"},
      {"SparseTileset", Reader::Tileset, sparse_2gb, "is larger than"},
      {"GzipBomb", Reader::Image,
       [](const fs::path& path) { test::write_file(path, test::gzip(std::string(16 << 20, 0))); },
       "decompresses to more than"},
      {"LayerCountBeyondTheBytes", Reader::Image,
       [](const fs::path& path) {
         std::string image = test::xp_bytes({test::RawLayer(0, 0), test::RawLayer(0, 0)});
         image.replace(4, 4, "\xff\xff\xff\xff");
         test::write_file(path, test::gzip(image));
       },
       "layer 2 of 4294967295"},
      {"HugePngHeader", Reader::Tileset,
       [](const fs::path& path) {
         // Only the header: whatever follows is never decoded.
         test::write_file(path, std::string("\x89PNG\r\n\x1a\n", 8) + u32_be(13) + "IHDR" +
                                    u32_be(16384) + u32_be(16384) +
                                    std::string("\x08\x06\0\0\0", 5) + u32_be(0));
       },
       "16384 x 16384 pixels"},
  };
}

class HostileFiles : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, AreRefusedAtOnceNamingTheFile) {
  const test::TempDir dir;
  const fs::path path = dir.path() / "victim";
  GetParam().make(path);
  // The reader runs on a thread of its own, so that one stuck on the file
  // fails the test instead of hanging it. A reader that refuses the file
  // does so from its type and size, before reading much of anything; the
  // minute only bounds how long a stuck one is waited for, far beyond what
  // the slowest machine takes.
  std::packaged_task<std::string()> read([path, reader = GetParam().reader]() -> std::string {
    try {
      if (reader == Reader::Image) {
        load_xp_file(path);
      } else {
        load_tileset(path);
      }
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  });
  std::future<std::string> refusal = read.get_future();
  std::thread(std::move(read)).detach();
  if (refusal.wait_for(60s) != std::future_status::ready) {
    // A reader stuck on a FIFO is let go by a writer coming and going; one
    // reading a device endlessly is left behind.
    ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "the reader kept reading or waiting on the file";
  }
  const std::string what = refusal.get();
  EXPECT_EQ(what.rfind(path.string() + ": ", 0), 0u) << what;
  EXPECT_NE(what.find(GetParam().complaint), std::string::npos) << what;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, testing::ValuesIn(hostile_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskarod
