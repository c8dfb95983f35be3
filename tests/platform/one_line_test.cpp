#include "platform/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace veskarod {
namespace {

struct OneLineCase {
  const char* name;
  std::string text;
  std::string shown;
};

class OneLine : public testing::TestWithParam<OneLineCase> {};

TEST_P(OneLine, EscapesControlCharactersOnly) {
  EXPECT_EQ(one_line(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneLine,
    testing::Values(OneLineCase{"PlainTextUnchanged",
                                "/usr/share/veskarod/data/clue1.xp: is a FIFO",
                                "/usr/share/veskarod/data/clue1.xp: is a FIFO"},
                    OneLineCase{"LineBreakInAPath", "/tmp/a\nb/clue1.xp: cannot open",
                                "/tmp/a\\nb/clue1.xp: cannot open"},
                    OneLineCase{"TabAndReturn", "a\tb\rc", "a\\tb\\rc"},
                    OneLineCase{"OtherControlsAsHex",
                                std::string("nul\0esc\x1b"
                                            "del\x7f",
                                            12),
                                "nul\\x00esc\\x1bdel\\x7f"},
                    OneLineCase{"Utf8KeptAsItIs", "caf\xc3\xa9", "caf\xc3\xa9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskarod
