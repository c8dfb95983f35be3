#pragma once

#include <string>
#include <string_view>

#include "xp_writer.h"

namespace veskarod::xp_tool {

// Reads a poster source (format in data-src/README.md): a size, named
// paints, and the picture as UTF-8 text with {k} paint switches.
XpCanvas parse_poster(std::string_view text, const std::string& name);

}  // namespace veskarod::xp_tool
