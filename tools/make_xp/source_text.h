#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "xp_writer.h"

namespace veskarod::xp_tool {

// A source file that does not follow its format. The message starts with
// "name:line:" so an editor can jump to the fault.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& name, int line, const std::string& message);
};

// Reads a whole file as bytes. Throws std::runtime_error naming the path.
std::string read_text_file(const std::string& path);

// Splits text into lines, dropping a carriage return before each line feed.
// A final line feed does not start another line.
std::vector<std::string> split_lines(std::string_view text);

// Decodes UTF-8. Throws std::invalid_argument on malformed input.
std::u32string decode_utf8(std::string_view text);

// Splits a line at runs of blanks.
std::vector<std::string> split_words(std::string_view line);

// "#rrggbb", case-insensitive. Throws std::invalid_argument otherwise.
Rgb parse_colour(std::string_view word);

// A glyph written as a decimal code (0..255), a hexadecimal code (0x00..0xFF)
// or a character in single quotes that code page 437 can show ('=' or '═').
// Throws std::invalid_argument otherwise.
std::uint8_t parse_glyph(std::string_view word);

}  // namespace veskarod::xp_tool
