#pragma once

#include <string>
#include <string_view>

namespace veskarod {

// The text with every control character written as an escape (\n, \t, \r,
// or \xNN), so a message holding, say, a file name with a line break in it
// still prints as one line.
std::string one_line(std::string_view text);

}  // namespace veskarod
