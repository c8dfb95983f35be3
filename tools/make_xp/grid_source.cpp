/*
 * Turns the plain-text sources of a layered image into cells. parse_legend builds one table of
 * keys per layer, and parse_grid then looks up the non-space characters of one layer in one of
 * those tables, so the legend has to be parsed first. Both work on the result of split_lines and
 * report faults as SourceError with the source name and a line number. Keys and grids are handled
 * byte by byte, which suffices because keys are limited to printable ASCII.
 */
#include "grid_source.h"

#include <stdexcept>
#include <vector>

#include "source_text.h"

namespace veskarod::xp_tool {

namespace {

// Bytes from 0x80 up fail one of the first two tests whether char is signed or not. A space means
// an empty cell in a grid and ';' starts a comment in the legend, so both are refused here.
bool is_key_char(char c) { return c > ' ' && c < 0x7F && c != ';'; }

std::string show_char(char c) {
  if (c >= ' ' && c < 0x7F) {
    return std::string("'") + c + "'";
  }
  // The cast keeps a signed char from printing as a negative number: byte 0xE2 shows as 226, not
  // -30.
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

// Words up to the first one that starts a trailing comment.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> words = split_words(line);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only the first character of a word counts, so a glyph written ';' with its quotes is kept.
    if (words[i].front() == ';') {
      words.resize(i);
      break;
    }
  }
  return words;
}

}  // namespace

Legend parse_legend(std::string_view text, const std::string& name) {
  Legend legend;
  std::map<char, XpCell>* section = nullptr;
  bool colours_required = false;
  const std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    const std::vector<std::string> fields = fields_of(lines[i]);
    if (fields.empty()) {
      continue;
    }
    // "[" alone is a key; a section name is a bracketed word.
    if (fields[0].size() > 2 && fields[0].front() == '[' && fields[0].back() == ']') {
      if (fields.size() != 1) {
        throw SourceError(name, line_no, "a section line holds only its name");
      }
      if (fields[0] == "[look]") {
        // Naming a section again points back to the same table, so its earlier entries stay and
        // still count as duplicates.
        section = &legend.look;
        colours_required = true;
      } else if (fields[0] == "[buried]") {
        section = &legend.buried;
        colours_required = false;
      } else if (fields[0] == "[markers]") {
        section = &legend.markers;
        colours_required = false;
      } else {
        throw SourceError(name, line_no,
                          "unknown section " + fields[0] + " (want [look], [buried], [markers])");
      }
      continue;
    }
    if (section == nullptr) {
      throw SourceError(name, line_no, "entry before the first section");
    }
    const std::string& key = fields[0];
    // A key is one character, or a range such as A-Z whose characters stand
    // for themselves.
    const bool is_range = key.size() == 3 && key[1] == '-';
    if (!(key.size() == 1 || is_range) || !is_key_char(key.front()) || !is_key_char(key.back()) ||
        (is_range && key[0] > key[2])) {
      throw SourceError(name, line_no,
                        "key '" + key + "' is not one printable character or a range like A-Z");
    }
    if (fields.size() != 2 && fields.size() != 4) {
      throw SourceError(name, line_no, "want: key glyph [fg bg]");
    }
    if (colours_required && fields.size() != 4) {
      throw SourceError(name, line_no, "[look] entries need both colours");
    }
    // An entry without colours keeps the transparent background of empty_cell, but gets a white
    // foreground in place of black.
    XpCell cell = empty_cell;
    cell.fg = Rgb{255, 255, 255};
    // The colour and glyph parsers do not know where their word came from. They throw
    // std::invalid_argument, and the handler below adds the name and line.
    try {
      if (fields.size() == 4) {
        cell.fg = parse_colour(fields[2]);
        cell.bg = parse_colour(fields[3]);
      }
      const bool self = fields[1] == "self";
      if (is_range && !self) {
        throw std::invalid_argument("a range of keys needs the glyph 'self'");
      }
      if (!self) {
        cell.code = parse_glyph(fields[1]);
      }
      for (char c = key.front();; ++c) {
        if (self) {
          cell.code = static_cast<std::uint8_t>(c);
        }
        if (!section->emplace(c, cell).second) {
          throw std::invalid_argument(show_char(c) + " is listed twice in this section");
        }
        // Testing after the insertion includes the last key and lets a single key run once: "A-C
        // self" adds A, B and C with codes 65, 66 and 67.
        if (c == key.back()) {
          break;
        }
      }
    } catch (const std::invalid_argument& e) {
      throw SourceError(name, line_no, e.what());
    }
  }
  return legend;
}

XpCanvas parse_grid(std::string_view text, const std::map<char, XpCell>& keys, int width,
                    int height, const std::string& name) {
  const std::vector<std::string> lines = split_lines(text);
  // A grid has no comment syntax, so blank lines count as rows and a ';' is looked up like other
  // characters.
  if (static_cast<int>(lines.size()) != height) {
    throw SourceError(
        name, static_cast<int>(lines.size()),
        "grid has " + std::to_string(lines.size()) + " lines, want " + std::to_string(height));
  }
  XpCanvas canvas(width, height, empty_cell);
  for (int y = 0; y < height; ++y) {
    const std::string& line = lines[static_cast<std::size_t>(y)];
    if (static_cast<int>(line.size()) > width) {
      throw SourceError(name, y + 1,
                        "line has " + std::to_string(line.size()) + " characters, at most " +
                            std::to_string(width) + " allowed");
    }
    for (int x = 0; x < static_cast<int>(line.size()); ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      // The canvas was filled with empty_cell, so skipped spaces and the missing end of a short
      // line are already right.
      if (c == ' ') {
        continue;
      }
      const auto found = keys.find(c);
      if (found == keys.end()) {
        throw SourceError(
            name, y + 1,
            "column " + std::to_string(x + 1) + ": " + show_char(c) + " is not in the legend");
      }
      canvas.at(x, y) = found->second;
    }
  }
  return canvas;
}

}  // namespace veskarod::xp_tool
