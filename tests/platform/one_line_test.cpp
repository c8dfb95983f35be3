/*
 * Checks how one_line makes text fit to show on a single line: control characters and bytes that
 * are not valid UTF-8 become visible escapes, and the rest passes through unchanged. Each case
 * pairs an input with its expected form, and one parameterised test compares the two.
 */
#include "platform/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace veskarod {
namespace {

struct OneLineCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits,
  // without spaces.
  const char* name;
  // A std::string because one input holds a NUL byte, where a plain C string would end; that case
  // passes its length, 12, explicitly.
  std::string text;
  std::string shown;
};

class OneLine : public testing::TestWithParam<OneLineCase> {};

// Line feed, tab and return get their short escapes; other escaped bytes become \x and two
// lowercase hex digits, one byte at a time. U+009B, stored as c2 9b, therefore shows as \xc2\x9b.
TEST_P(OneLine, EscapesControlsAndWhatIsNotUtf8Only) {
  EXPECT_EQ(one_line(GetParam().text), GetParam().shown);
}

// Some literals are split after a hex escape because the escape would swallow any hex digits that
// follow, such as the "31" after \x9b.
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
                    OneLineCase{"Utf8LettersKeptAsTheyAre",
                                "caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \xc2\xa0",
                                "caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \xc2\xa0"},
                    // U+009B, the one-character CSI, and U+0085, the next line.
                    OneLineCase{"C1ControlsInUtf8",
                                "a\xc2\x9b"
                                "31mb\xc2\x85"
                                "c",
                                "a\\xc2\\x9b31mb\\xc2\\x85c"},
                    OneLineCase{"ARawCsiByte",
                                "a\x9b"
                                "2Jb",
                                "a\\x9b2Jb"},
                    OneLineCase{"InvalidUtf8ByteByByte",
                                // A stray continuation byte, a lead byte cut
                                // short, an overlong slash, a surrogate, 0xff.
                                "\x80|\xe2\x82|\xc0\xaf|\xed\xa0\x80|\xff",
                                "\\x80|\\xe2\\x82|\\xc0\\xaf|\\xed\\xa0\\x80|\\xff"},
                    OneLineCase{"ALetterCutShortAtTheEnd", "caf\xc3", "caf\\xc3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskarod
