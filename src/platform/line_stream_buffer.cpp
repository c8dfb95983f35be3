/*
 * Gathers characters in line_ until a line break; with no put area set, single characters reach
 * xsputn through overflow.
 */
#include "platform/line_stream_buffer.h"

#include <utility>

namespace veskarod {

LineStreamBuffer::LineStreamBuffer(std::function<void(std::string)> take_line)
    : take_line_(std::move(take_line)) {}

LineStreamBuffer::~LineStreamBuffer() {
  // Text that ended in a line break leaves nothing here, so no extra blank line follows.
  if (!line_.empty()) {
    take_line_(std::move(line_));
  }
}

LineStreamBuffer::int_type LineStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char character = traits_type::to_char_type(c);
  xsputn(&character, 1);
  return c;
}

std::streamsize LineStreamBuffer::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] == '\n') {
      // Empties line_ before the call: "a\n\nb" hands over "a", then "", and keeps "b".
      take_line_(std::exchange(line_, std::string()));
    } else {
      line_.push_back(text[i]);
    }
  }
  return count;
}

}  // namespace veskarod
