#pragma once

#include <string>
#include <vector>

#include "world/colours.h"

struct TCOD_Console;

namespace veskarod {

// One entry of the log; a message repeated in a row is counted, not repeated.
struct Message {
  std::string plain_text;
  Colour fg;
  int count = 1;

  // The text as shown: "text (xN)" once it has been added N > 1 times in a row.
  std::string full_text() const;
};

class MessageLog {
 public:
  // With `stack`, a text equal to the last entry's raises that entry's count
  // (keeping its first colour) instead of adding an entry.
  void add_message(const std::string& text, const Colour& fg = WHITE, bool stack = true);

  void render(TCOD_Console& console, int x, int y, int width, int height) const;

  // Draws the entries newest first, upward from the rectangle's last row but
  // one, wrapping each to the width; what does not fit is cut off at the top.
  static void render_messages(TCOD_Console& console, int x, int y, int width, int height,
                              const std::vector<Message>& messages);

  std::vector<Message> messages;
};

}  // namespace veskarod
