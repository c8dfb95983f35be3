#pragma once

#include <map>
#include <string>
#include <string_view>

#include "xp_writer.h"

namespace veskarod::xp_tool {

// What each source character of a painted grid stands for, one table per
// layer. A space is never listed: it always stands for an empty cell.
struct Legend {
  std::map<char, XpCell> look;     // layer 0
  std::map<char, XpCell> buried;   // layer 1
  std::map<char, XpCell> markers;  // layer 2
};

// An empty cell: a space over REXPaint's transparent background, so that the
// layers below show through in REXPaint itself.
inline constexpr XpCell empty_cell{32, Rgb{0, 0, 0}, Rgb{255, 0, 255}};

// Reads a legend (format in data-src/README.md). `name` is used in errors.
Legend parse_legend(std::string_view text, const std::string& name);

// Reads one layer grid: exactly `height` lines of at most `width` source
// characters, short lines padded with spaces; every other character must be
// a key of `keys`.
XpCanvas parse_grid(std::string_view text, const std::map<char, XpCell>& keys, int width,
                    int height, const std::string& name);

}  // namespace veskarod::xp_tool
