/*
 * Breaks UTF-8 text into lines of at most a given number of characters, counted as code points and
 * not bytes. wrap decodes the text, turns its whitespace into plain spaces, cuts it into chunks
 * and packs as many as fit on each line before encoding the line again. Line breaks in the text do
 * not survive as breaks: they become spaces like the rest.
 */
#include "interface/text_wrap.h"

#include <algorithm>

namespace veskarod::text_wrap {

namespace {

bool is_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

// From 0xC0 up everything counts as a letter except the multiplication and division signs. This
// matters only for where a hyphen may break a word.
bool is_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

std::u32string expand_and_flatten(const std::u32string& text) {
  std::u32string out;
  std::size_t column = 0;
  for (const char32_t c : text) {
    if (c == U'\t') {
      // Fills up to the next multiple of 8: a tab at column 3 gives 5 spaces, one at column 8
      // gives 8.
      const std::size_t spaces = 8 - column % 8;
      out.append(spaces, U' ');
      column += spaces;
    } else if (c == U'\n' || c == U'\r') {
      // Expansion restarts its columns after a line break.
      out.push_back(U' ');
      column = 0;
    } else {
      out.push_back(is_space(c) ? U' ' : c);
      ++column;
    }
  }
  return out;
}

// Whitespace runs, words, and the parts of a hyphenated word up to and
// including each hyphen that joins two letters.
std::vector<std::u32string> split_chunks(const std::u32string& text) {
  std::vector<std::u32string> chunks;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool space = text[i] == U' ';
    std::size_t end = i + 1;
    while (end < text.size() && (text[end] == U' ') == space) {
      // "well-known" splits into "well-" and "known", while "-5" and "a--b" stay whole. The test
      // on end keeps the look two characters back inside the text.
      if (!space && text[end - 1] == U'-' && end >= 2 && is_letter(text[end - 2]) &&
          is_letter(text[end])) {
        break;
      }
      ++end;
    }
    chunks.push_back(text.substr(i, end - i));
    i = end;
  }
  return chunks;
}

// A chunk is either all spaces or free of them, so its first character decides.
bool blank(const std::u32string& chunk) { return !chunk.empty() && chunk.front() == U' '; }

}  // namespace

std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::u32string> chunks = split_chunks(expand_and_flatten(decode_utf8(text)));
  // Reversed so that the next chunk is at the back, where it is cheap to remove.
  std::reverse(chunks.begin(), chunks.end());
  // At least 1, because with a limit of 0 no character would ever be taken and the loop would not
  // end.
  const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  while (!chunks.empty()) {
    std::u32string line;
    // Spaces at a break are dropped, but those at the start of the text stay as its indent.
    if (blank(chunks.back()) && !lines.empty()) {
      chunks.pop_back();
    }
    while (!chunks.empty() && line.size() + chunks.back().size() <= limit) {
      line += chunks.back();
      chunks.pop_back();
    }
    // At width 5, "ab abcdefgh" becomes "ab ab", "cdefg" and "h".
    if (!chunks.empty() && chunks.back().size() > limit) {
      // A word too long for any line fills what is left of this one.
      // A full line takes none of it: the word starts the next one.
      const std::size_t room = limit - line.size();
      line += chunks.back().substr(0, room);
      chunks.back() = chunks.back().substr(room);
    }
    // A line never ends in the whitespace run that separated it from the next.
    line.erase(line.find_last_not_of(U' ') + 1);
    // A line of spaces alone has been erased to nothing and is left out, so empty or blank text
    // gives no lines at all.
    if (!line.empty()) {
      lines.push_back(encode_utf8(line));
    }
  }
  return lines;
}

// The first byte tells how many more belong to the character, and each of those adds six bits: C3
// A9 gives (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end of the text yields the bits read
// so far.
std::u32string decode_utf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = byte;
    if (byte >= 0xF0) {
      extra = 3;
      code = byte & 0x07u;
    } else if (byte >= 0xE0) {
      extra = 2;
      code = byte & 0x0Fu;
    } else if (byte >= 0xC0) {
      extra = 1;
      code = byte & 0x1Fu;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    out.push_back(code);
  }
  return out;
}

// The reverse of decode_utf8, choosing one to four bytes by the size of the code: 0xE9 becomes C3
// A9.
std::string encode_utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace veskarod::text_wrap
