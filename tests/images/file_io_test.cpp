/*
 * Checks reading gzip and XP files from disk: the content returned on success, and the exception
 * type and message on failure. The fixture's put() writes bytes into a temporary directory and
 * returns the path to hand to the reader, while path_of() only forms a path, for files that must
 * not exist. The failure tests call the reader inside a try block and look for the path or a short
 * complaint in the exception's text.
 */
#include "images/file_io.h"

#include <gtest/gtest.h>

#include <string>

#include "common/xp_test_helpers.h"

namespace veskarod {
namespace {

class FileIo : public testing::Test {
 protected:
  std::string put(const std::string& name, std::string_view bytes) {
    const auto path = dir_.path() / name;
    test::write_file(path, bytes);
    return path.string();
  }
  std::string path_of(const std::string& name) const { return (dir_.path() / name).string(); }

  test::TempDir dir_;
};

// Some bytes that deflate does not squeeze to nothing.
std::string sample_bytes(std::size_t size) {
  std::string s(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : s) {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on each run. The byte is
    // taken from the top of the state because the low bits of such a generator repeat after a few
    // steps.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return s;
}

TEST_F(FileIo, ReadsWholeGzipFile) {
  const std::string data = sample_bytes(300000);  // several inflate chunks
  EXPECT_EQ(read_gzip_file(put("big.gz", test::gzip(data))), data);
  EXPECT_EQ(read_gzip_file(put("empty-content.gz", test::gzip(""))), "");
}

TEST_F(FileIo, ReadsConcatenatedMembers) {
  const std::string path = put("two.gz", test::gzip("first|") + test::gzip("second"));
  EXPECT_EQ(read_gzip_file(path), "first|second");
}

struct BadFileCase {
  const char* name;
  std::string bytes;  // contents written as the file
  const char* complaint;
};

std::vector<BadFileCase> bad_file_cases() {
  const std::string member = test::gzip(sample_bytes(1000));
  std::string bad_crc = member;
  // A gzip member ends in a 4-byte CRC and a 4-byte length, so the sixth byte from the end lies in
  // the CRC. XOR with a non-zero value is sure to change it, and the compressed data stays intact.
  bad_crc[bad_crc.size() - 6] = static_cast<char>(bad_crc[bad_crc.size() - 6] ^ 0x55);
  return {
      {"Empty", "", "not gzip"},
      {"PlainData", test::xp_bytes({test::RawLayer(1, 1)}), "not gzip"},
      {"ZlibNotGzip", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8), "not gzip"},
      {"Truncated", member.substr(0, member.size() / 2), "truncated"},
      {"BadChecksum", bad_crc, "corrupt"},
      {"TrailingGarbage", member + "xyz", "after gzip member"},
  };
}

class FileIoBadData : public FileIo, public testing::WithParamInterface<BadFileCase> {};

TEST_P(FileIoBadData, ThrowsNamingThePath) {
  const std::string path = put("bad.xp", GetParam().bytes);
  try {
    read_gzip_file(path);
    FAIL() << "no error";
  } catch (const FileError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().complaint), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileIoBadData, testing::ValuesIn(bad_file_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FileIo, MissingFileAndDirectoryAreErrors) {
  const std::string missing = path_of("nothing-here.xp");
  try {
    read_gzip_file(missing);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
  }
  try {
    read_gzip_file(dir_.str());
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("directory"), std::string::npos) << e.what();
  }
}

TEST_F(FileIo, IsRegularFile) {
  const std::string file = put("a.xp", "x");
  EXPECT_TRUE(is_regular_file(file));
  EXPECT_FALSE(is_regular_file(dir_.str()));
  EXPECT_FALSE(is_regular_file(path_of("missing.xp")));
}

TEST_F(FileIo, LoadXpFile) {
  test::RawLayer layer(2, 1, test::RawCell{'#', Rgb8{1, 2, 3}, Rgb8{4, 5, 6}});
  const XpImage image = load_xp_file(put("ok.xp", test::gzip(test::xp_bytes({layer}))));
  ASSERT_EQ(image.layer_data.size(), 1u);
  EXPECT_EQ(image.layer_data[0].cell(1, 0).ch, '#');

  // A reader complaint gets the path in front of the place in the data.
  const std::string bad = put("short.xp", test::gzip("1234567"));
  try {
    load_xp_file(bad);
    FAIL() << "no error";
  } catch (const XpFormatError& e) {
    const std::string what = e.what();
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // path as a prefix.
    EXPECT_EQ(what.rfind(bad + ": ", 0), 0u) << what;
    EXPECT_NE(what.find("header"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace veskarod
