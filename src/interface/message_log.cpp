/*
 * Keeps the log's entries oldest first and draws them from the newest back, so drawing can stop as
 * soon as the rows run out and older entries need no wrapping.
 */
#include "interface/message_log.h"

#include "interface/text_wrap.h"
#include "interface/window_drawing.h"

namespace veskarod {

std::string Message::full_text() const {
  if (count > 1) {
    return plain_text + " (x" + std::to_string(count) + ")";
  }
  return plain_text;
}

void MessageLog::add_message(const std::string& text, const Colour& fg, bool stack) {
  if (stack && !messages.empty() && messages.back().plain_text == text) {
    ++messages.back().count;
  } else {
    messages.push_back(Message{text, fg, 1});
  }
}

void MessageLog::render(TCOD_Console& console, int x, int y, int width, int height) const {
  render_messages(console, x, y, width, height, messages);
}

void MessageLog::render_messages(TCOD_Console& console, int x, int y, int width, int height,
                                 const std::vector<Message>& messages) {
  // With a height of 10, the newest entry's last line goes on y + 8 and the last line that fits on
  // y.
  int row = height - 2;
  for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
    const std::vector<std::string> lines = text_wrap::wrap(message->full_text(), width);
    // The rows are filled upward, so an entry's wrapped lines are taken last to first to read
    // downward.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      window_drawing::print_left(console, x, y + row, *line, message->fg);
      --row;
      if (row < 0) {
        return;
      }
    }
  }
}

}  // namespace veskarod
