/*
 * Holds the text helpers that the source parsers share: reading a file, cutting it into lines and
 * words, and turning single words into colours and glyph codes. The word parsers and decode_utf8
 * see only a fragment, so they throw std::invalid_argument, and the callers, which know the
 * position, turn that into a SourceError. Characters pass through decode_utf8 and then
 * unicode_to_cp437 to become a cell code.
 */
#include "source_text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "cp437.h"

namespace veskarod::xp_tool {

SourceError::SourceError(const std::string& name, int line, const std::string& message)
    : std::runtime_error(name + ":" + std::to_string(line) + ": " + message) {}

std::string read_text_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error(path + ": cannot open");
  }
  std::ostringstream contents;
  // For an empty file this sets the fail bit on contents, not on file, so the result is an empty
  // string and no error.
  contents << file.rdbuf();
  if (file.bad()) {
    throw std::runtime_error(path + ": read failed");
  }
  return contents.str();
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) {
      // With no line feed left, start moves past the end of the text below and the loop stops.
      // Empty text gives no lines, while "a\n\n" gives two, the second one empty.
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    // At most one carriage return goes, also from a last line that has no line feed.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t ch = 0;
    // The lead byte tells how many continuation bytes follow and supplies the top bits of the
    // character.
    if (lead < 0x80) {
      ch = lead;
    } else if ((lead & 0xE0u) == 0xC0u) {
      extra = 1;
      ch = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
      extra = 2;
      ch = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
      extra = 3;
      ch = lead & 0x07u;
    } else {
      throw std::invalid_argument("malformed UTF-8");
    }
    // Checked before the loop reads ahead, so the continuation bytes are within the text.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
      throw std::invalid_argument("truncated UTF-8");
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) {
        throw std::invalid_argument("malformed UTF-8");
      }
      // Each continuation byte adds six bits. For the bytes E2 95 90, ch goes from 0x2 to 0x95 to
      // 0x2550.
      ch = (ch << 6) | (next & 0x3Fu);
    }
    out.push_back(ch);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
      ++i;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      ++i;
    }
    // Blanks at the end of a line give no word. Words are therefore never empty, and callers may
    // use front() on them.
    if (i > start) {
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return words;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rgb parse_colour(std::string_view word) {
  // The length check keeps the indexing below in range. "#1e90FF" gives 30, 144 and 255.
  if (word.size() != 7 || word[0] != '#') {
    throw std::invalid_argument("colour '" + std::string(word) + "' is not #rrggbb");
  }
  std::uint8_t channels[3] = {};
  for (std::size_t c = 0; c < 3; ++c) {
    const int high = hex_digit(word[1 + 2 * c]);
    const int low = hex_digit(word[2 + 2 * c]);
    if (high < 0 || low < 0) {
      throw std::invalid_argument("colour '" + std::string(word) + "' is not #rrggbb");
    }
    channels[c] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::uint8_t parse_glyph(std::string_view word) {
  // Three is the shortest quoted form, quotes included. A quoted space cannot come from a legend,
  // where split_words has already cut it in two; it is written as 32.
  if (word.size() >= 3 && word.front() == '\'' && word.back() == '\'') {
    const std::u32string inner = decode_utf8(word.substr(1, word.size() - 2));
    if (inner.size() != 1) {
      throw std::invalid_argument("glyph " + std::string(word) + " must hold one character");
    }
    const auto code = unicode_to_cp437(inner[0]);
    if (!code) {
      throw std::invalid_argument("glyph " + std::string(word) + " is not in code page 437");
    }
    return *code;
  }
  unsigned value = 0;
  std::string_view digits = word;
  int base = 10;
  // A bare "0x" is too short for this branch and then fails as a decimal number, because parsing
  // stops at the x.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    digits = word.substr(2);
    base = 16;
  }
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars takes no minus sign for an unsigned value and stops at the first foreign character,
  // so "-1" and "12a" are both refused, as is 256. "0x3D" gives 61.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      value > 255) {
    throw std::invalid_argument("glyph '" + std::string(word) +
                                "' is not a code 0..255, 0x00..0xFF or a quoted character");
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace veskarod::xp_tool
