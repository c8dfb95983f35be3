#pragma once

#include <string>
#include <string_view>

namespace veskarod {

// The text with every control character written as an escape (\n, \t, \r,
// or \xNN a byte), the C1 controls of UTF-8 and the bytes that are no part of
// well-formed UTF-8 included, so a message holding, say, a file name with a
// line break or a terminal's control sequence in it still prints as one line
// and reaches the terminal as text. Letters of UTF-8 are kept as they are.
std::string one_line(std::string_view text);

}  // namespace veskarod
