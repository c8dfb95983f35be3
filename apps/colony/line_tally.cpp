/*
 * Puts a counting buffer between a stream and its own buffer. Whole writes and single characters
 * are first passed to the target, then shown to see, which keeps its place in the line between
 * writes.
 */
#include "line_tally.h"

#include <utility>

namespace veskarod::colony_program {

LineTally::LineTally(std::ostream& stream, std::string prefix)
    : stream_(stream), own_(stream.rdbuf()), counter_(*own_, std::move(prefix)) {
  stream_.rdbuf(&counter_);
}

LineTally::~LineTally() { stream_.rdbuf(own_); }

LineTally::Counter::Counter(std::streambuf& target, std::string prefix)
    : target_(target), prefix_(std::move(prefix)) {}

void LineTally::Counter::see(char c) {
  if (c == '\n') {
    column_ = 0;
    matching_ = true;
    return;
  }
  if (!matching_) {
    return;
  }
  // With prefix "ab", the line "abab" counts once: the third character ends the matching until the
  // next newline.
  if (column_ == prefix_.size() || prefix_[column_] != c) {
    // Past the prefix (and so counted already), or off it.
    matching_ = false;
    return;
  }
  ++column_;
  if (column_ == prefix_.size()) {
    ++count;
  }
}

LineTally::Counter::int_type LineTally::Counter::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  if (traits_type::eq_int_type(target_.sputc(traits_type::to_char_type(c)), traits_type::eof())) {
    return traits_type::eof();
  }
  see(traits_type::to_char_type(c));
  return c;
}

std::streamsize LineTally::Counter::xsputn(const char* text, std::streamsize size) {
  const std::streamsize written = target_.sputn(text, size);
  // Only the characters the target took are counted, so a short write does not count text that
  // never went out.
  for (std::streamsize i = 0; i < written; ++i) {
    see(text[i]);
  }
  return written;
}

int LineTally::Counter::sync() { return target_.pubsync(); }

}  // namespace veskarod::colony_program
