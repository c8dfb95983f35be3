#include "platform/one_line.h"

#include <cstddef>
#include <cstdint>

namespace veskarod {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// where it is not one (a stray or missing continuation byte, an overlong
// form, a surrogate, a code point past U+10FFFF). Sets `code_point`.
std::size_t utf8_sequence(std::string_view text, std::uint32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    lowest = 0x80;
    code_point = lead & 0x1fU;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    lowest = 0x800;
    code_point = lead & 0x0fU;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    lowest = 0x10000;
    code_point = lead & 0x07U;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0U) != 0x80) {
      return 0;
    }
    code_point = (code_point << 6U) | (byte(i) & 0x3fU);
  }
  const bool surrogate = code_point >= 0xd800 && code_point <= 0xdfff;
  return code_point >= lowest && code_point <= 0x10ffff && !surrogate ? length : 0;
}

void escape_byte(std::string& out, unsigned char byte) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(hex[byte >> 4U]);
  out.push_back(hex[byte & 0xfU]);
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      if (byte >= 0x20 && byte != 0x7f) {
        out.push_back(c);
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c == '\r') {
        out += "\\r";
      } else {
        escape_byte(out, byte);
      }
      ++at;
      continue;
    }
    std::uint32_t code_point = 0;
    const std::size_t length = utf8_sequence(text.substr(at), code_point);
    if (length == 0) {
      // A byte that is no part of a letter: a terminal may take it for a
      // control (0x9b starts a control sequence on some).
      escape_byte(out, byte);
      ++at;
      continue;
    }
    const bool c1_control = code_point < 0xa0;
    for (std::size_t i = 0; i < length; ++i) {
      if (c1_control) {
        escape_byte(out, static_cast<unsigned char>(text[at + i]));
      } else {
        out.push_back(text[at + i]);
      }
    }
    at += length;
  }
  return out;
}

}  // namespace veskarod
