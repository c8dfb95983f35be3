#include "line_tally.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>

namespace veskarod::colony_program {
namespace {

// Two lines that begin with the prefix, one that begins with the prefix
// twice, and lines that hold it elsewhere, hold only its start, or stop short.
const std::string TEXT =
    "Completed job + Idle\n"
    "Created a new Cloister\n"
    "x Completed job + Build Wall\n"
    "Completed job + Completed job + Sweep\n"
    "Completed job\n"
    "\n"
    "Completed job - Dig\n"
    "Completed job + Build Floor\n";
constexpr std::size_t LINES_WITH_PREFIX = 3;

// Writes TEXT through a tally in pieces of `piece` characters (each
// character alone with put() for 1); returns the count, and what reached the
// stream's own buffer in `passed`.
std::size_t tally_in_pieces(std::size_t piece, std::string& passed) {
  std::ostringstream stream;
  std::size_t count = 0;
  {
    const LineTally tally(stream, "Completed job + ");
    for (std::size_t at = 0; at < TEXT.size(); at += piece) {
      if (piece == 1) {
        stream.put(TEXT[at]);
      } else {
        stream << TEXT.substr(at, piece) << std::flush;
      }
    }
    count = tally.count();
  }
  passed = stream.str();
  return count;
}

TEST(LineTally, CountsLinesBegunWithThePrefixHoweverTheWritesCutThem) {
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{17}, TEXT.size()}) {
    std::string passed;
    EXPECT_EQ(tally_in_pieces(piece, passed), LINES_WITH_PREFIX) << "pieces of " << piece;
    EXPECT_EQ(passed, TEXT) << "pieces of " << piece;
  }
}

TEST(LineTally, CountsALineOnceItsPrefixIsWhole) {
  std::ostringstream stream;
  const LineTally tally(stream, "Completed job + ");
  stream << "Completed job +";
  EXPECT_EQ(tally.count(), 0U);
  stream << " Idle";
  EXPECT_EQ(tally.count(), 1U);
  stream << std::endl;
  EXPECT_EQ(tally.count(), 1U);
}

TEST(LineTally, GivesTheStreamItsOwnBufferBack) {
  std::ostringstream text;
  // The stream's buffer as writes see it: ostringstream's own rdbuf() names
  // its string's buffer whatever the stream writes to.
  std::ostream& stream = text;
  std::streambuf* const own = stream.rdbuf();
  {
    const LineTally tally(stream, "Completed job + ");
    EXPECT_NE(stream.rdbuf(), own);
  }
  EXPECT_EQ(stream.rdbuf(), own);
  stream << "after\n";
  EXPECT_EQ(text.str(), "after\n");
}

}  // namespace
}  // namespace veskarod::colony_program
