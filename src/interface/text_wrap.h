#pragma once

#include <string>
#include <vector>

// Greedy word wrapping of a text to a width, counted in characters.
namespace veskarod::text_wrap {

// Tabs expand to the next multiple of 8 columns and other whitespace becomes
// spaces; words break after a hyphen that joins two letters; a word longer
// than the width is cut; whitespace at the start of a line (but the first) and
// at the end of a line is dropped. Empty or all-whitespace text gives no line.
std::vector<std::string> wrap(const std::string& text, int width);

std::u32string decode_utf8(const std::string& text);
std::string encode_utf8(const std::u32string& text);

}  // namespace veskarod::text_wrap
