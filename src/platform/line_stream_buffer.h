#pragma once

#include <functional>
#include <streambuf>
#include <string>

namespace veskarod {

// A stream buffer that hands each line written through it, without its line
// break, to a function: what lets a std::ostream feed a writer of lines.
// Flushing hands nothing over; a line goes once it is ended.
class LineStreamBuffer : public std::streambuf {
 public:
  explicit LineStreamBuffer(std::function<void(std::string)> take_line);
  // Hands over a last line left without its line break.
  ~LineStreamBuffer() override;
  LineStreamBuffer(const LineStreamBuffer&) = delete;
  LineStreamBuffer& operator=(const LineStreamBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  std::function<void(std::string)> take_line_;
  std::string line_;
};

}  // namespace veskarod
