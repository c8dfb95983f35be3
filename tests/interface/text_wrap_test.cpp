/*
 * Checks text wrapping from a table of cases, each giving a text, a width in characters and the
 * exact lines expected. Texts without words expect an empty list, not one empty line.
 */
#include "interface/text_wrap.h"

#include <gtest/gtest.h>

namespace veskarod {
namespace {

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, GreedyLines) {
  EXPECT_EQ(text_wrap::wrap(GetParam().text, GetParam().width), GetParam().lines);
}

// A tab fills up to the next multiple of eight, so in "a\tb" it becomes seven spaces. A long word
// uses up room left on the line: "ab " leaves one of four cells, which takes the "c". After "abcd
// " no cell of five is left, so the word starts on the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"Empty", "", 10, {}}, WrapCase{"AllWhitespace", " \t \n ", 10, {}},
        WrapCase{"FitsOnOneLine", "Starting...", 67, {"Starting..."}},
        WrapCase{"BreaksBetweenWords", "the quick brown fox", 10, {"the quick", "brown fox"}},
        WrapCase{"KeepsInnerWhitespace", "a  b   c", 20, {"a  b   c"}},
        WrapCase{"DropsWhitespaceAtLineEnds", "aaaa    bbbb", 6, {"aaaa", "bbbb"}},
        WrapCase{"KeepsLeadingWhitespaceOfTheText", "  ab cd", 5, {"  ab", "cd"}},
        WrapCase{"TabsToMultiplesOfEight", "a\tb", 20, {"a       b"}},
        WrapCase{"OtherWhitespaceBecomesSpaces", "a\nb\rc", 20, {"a b c"}},
        WrapCase{"BreaksAfterHyphenInsideWords", "well-known fact", 8, {"well-", "known", "fact"}},
        WrapCase{"NoBreakAtLoneHyphen", "a - b", 3, {"a -", "b"}},
        WrapCase{"LongWordFillsTheLineThenContinues", "ab cdefghij", 4, {"ab c", "defg", "hij"}},
        WrapCase{
            "LongWordAfterAFullLineStartsTheNext", "abcd efghijklm", 5, {"abcd", "efghi", "jklm"}},
        WrapCase{"HundredCharactersInSixtySeven",
                 std::string(100, 'x'),
                 67,
                 {std::string(67, 'x'), std::string(33, 'x')}},
        WrapCase{"CountsCharactersNotBytes", "\u2524ab\u251c cd", 5, {"\u2524ab\u251c", "cd"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskarod
