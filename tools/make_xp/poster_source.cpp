/*
 * Builds a one-layer picture from a text source made of a header and a block of UTF-8 rows.
 * parse_poster first collects the size and the paints up to the "picture" line, then checks the
 * number of rows, and only then creates the canvas and hands each decoded row to paint_row.
 * Comments and blank lines are skipped in the header only; picture rows are taken as they stand.
 * Faults are reported as SourceError with the line of the whole source, not the row of the
 * picture.
 */
#include "poster_source.h"

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cp437.h"
#include "source_text.h"

namespace veskarod::xp_tool {

namespace {

struct Paint {
  Rgb fg;
  Rgb bg;
};

int parse_size(const std::string& word, const std::string& name, int line_no) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character that is no digit, so the end test refuses words such
  // as "80x". The lower bound of 1 lets parse_poster read a width of 0 as "no size yet".
  if (error != std::errc{} || end != word.data() + word.size() || value < 1 || value > 1000) {
    throw SourceError(name, line_no, "size '" + word + "' is not a whole number 1..1000");
  }
  return value;
}

// Paints one picture line into row y; returns nothing, throws on faults.
void paint_row(XpCanvas& canvas, int y, const std::u32string& line,
               const std::map<char32_t, Paint>& paints, const Paint& first, const std::string& name,
               int line_no) {
  // Each row starts in the first paint again; a switch does not carry over to the next row.
  Paint paint = first;
  int x = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char32_t ch = line[i];
    if (ch == U'{') {
      // This test comes before the switch syntax, which is why '{' cannot be a paint name. A lone
      // '}' outside a switch needs no doubling and is painted as itself.
      if (i + 1 < line.size() && line[i + 1] == U'{') {
        ++i;  // "{{" is a literal brace
      } else {
        if (i + 2 >= line.size() || line[i + 2] != U'}') {
          throw SourceError(name, line_no, "a paint switch is written {k}, a brace as {{");
        }
        const auto found = paints.find(line[i + 1]);
        if (found == paints.end()) {
          throw SourceError(name, line_no, "paint switch to an undeclared paint");
        }
        paint = found->second;
        // Together with the loop's own step this passes all three characters of {k}. x stays put,
        // since a switch takes up no cell: "{a}Hi" fills two cells.
        i += 2;
        continue;
      }
    }
    // The width is checked per painted cell, not per source character, so a row with switches may
    // be longer than the canvas is wide.
    if (x >= canvas.width()) {
      throw SourceError(name, line_no,
                        "line is wider than " + std::to_string(canvas.width()) + " cells");
    }
    const auto code = unicode_to_cp437(ch);
    if (!code) {
      throw SourceError(name, line_no,
                        "column " + std::to_string(x + 1) + ": character " +
                            std::to_string(static_cast<unsigned long>(ch)) +
                            " (decimal code point) is not in code page 437");
    }
    canvas.at(x, y) = XpCell{*code, paint.fg, paint.bg};
    ++x;
  }
  // Editors drop trailing blanks: pad the row with spaces in the last paint.
  for (; x < canvas.width(); ++x) {
    canvas.at(x, y) = XpCell{32, paint.fg, paint.bg};
  }
}

}  // namespace

XpCanvas parse_poster(std::string_view text, const std::string& name) {
  const std::vector<std::string> lines = split_lines(text);
  int width = 0;
  int height = 0;
  std::map<char32_t, Paint> paints;
  std::optional<Paint> first_paint;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    std::vector<std::string> fields = split_words(lines[i]);
    if (fields.empty() || fields[0].front() == ';') {
      continue;
    }
    for (std::size_t k = 1; k < fields.size(); ++k) {
      if (fields[k].front() == ';') {
        fields.resize(k);
        break;
      }
    }
    // Leaves i on the "picture" line, and the checks and row numbers below build on that.
    if (fields[0] == "picture" && fields.size() == 1) {
      break;
    }
    // A later size line replaces an earlier one, whereas declaring a paint twice is an error.
    if (fields[0] == "size" && fields.size() == 3) {
      width = parse_size(fields[1], name, line_no);
      height = parse_size(fields[2], name, line_no);
    } else if (fields[0] == "paint" && fields.size() == 4) {
      std::u32string key;
      try {
        key = decode_utf8(fields[1]);
      } catch (const std::invalid_argument& e) {
        throw SourceError(name, line_no, e.what());
      }
      if (key.size() != 1 || key[0] == U'{' || key[0] == U'}') {
        throw SourceError(name, line_no, "a paint name is one character other than a brace");
      }
      Paint paint{};
      try {
        paint = Paint{parse_colour(fields[2]), parse_colour(fields[3])};
      } catch (const std::invalid_argument& e) {
        throw SourceError(name, line_no, e.what());
      }
      if (!paints.emplace(key[0], paint).second) {
        throw SourceError(name, line_no, "paint declared twice");
      }
      // The map sorts paints by character, so the first one declared has to be remembered
      // separately.
      if (!first_paint) {
        first_paint = paint;
      }
    } else {
      throw SourceError(name, line_no,
                        "want 'size W H', 'paint k #fg #bg' or 'picture' (comments start with ;)");
    }
  }
  if (i == lines.size()) {
    throw SourceError(name, static_cast<int>(lines.size()), "no 'picture' line");
  }
  if (width == 0 || !first_paint) {
    throw SourceError(name, static_cast<int>(i) + 1, "'size' and a 'paint' come before 'picture'");
  }
  const std::size_t first_row = i + 1;
  // i is below lines.size() here, so the subtraction cannot wrap. With "picture" at index 4 of 10
  // lines, first_row is 5 and 5 rows are available.
  if (lines.size() - first_row < static_cast<std::size_t>(height)) {
    throw SourceError(name, static_cast<int>(lines.size()),
                      "picture has " + std::to_string(lines.size() - first_row) + " lines, want " +
                          std::to_string(height));
  }
  // Blank lines after the picture are tolerated, but a comment there is an error. This catches a
  // height that is smaller than the picture.
  for (std::size_t k = first_row + static_cast<std::size_t>(height); k < lines.size(); ++k) {
    if (!split_words(lines[k]).empty()) {
      throw SourceError(name, static_cast<int>(k) + 1,
                        "text after the " + std::to_string(height) + " picture lines");
    }
  }
  XpCanvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    const std::size_t index = first_row + static_cast<std::size_t>(y);
    std::u32string line;
    try {
      line = decode_utf8(lines[index]);
    } catch (const std::invalid_argument& e) {
      throw SourceError(name, static_cast<int>(index) + 1, e.what());
    }
    // paint_row sets every cell of its row, padding included, so the default fill of the canvas
    // does not show in the result.
    paint_row(canvas, y, line, paints, *first_paint, name, static_cast<int>(index) + 1);
  }
  return canvas;
}

}  // namespace veskarod::xp_tool
