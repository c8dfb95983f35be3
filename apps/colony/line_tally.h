#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace veskarod::colony_program {

// Counts the lines written to a stream that begin with a given text (not an
// empty one), however the writes cut them up, and passes everything on to
// the stream's own buffer unchanged. While it lives, the stream writes
// through it; it gives the stream its own buffer back when it goes.
class LineTally {
 public:
  LineTally(std::ostream& stream, std::string prefix);
  ~LineTally();
  LineTally(const LineTally&) = delete;
  LineTally& operator=(const LineTally&) = delete;

  // The lines begun with the prefix so far, the one being written included
  // once its prefix is whole.
  std::size_t count() const { return counter_.count; }

 private:
  // Unbuffered, so every character reaches the stream's own buffer at once
  // and is counted as it goes.
  class Counter : public std::streambuf {
   public:
    Counter(std::streambuf& target, std::string prefix);

    std::size_t count = 0;

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

   private:
    void see(char c);

    std::streambuf& target_;
    std::string prefix_;
    // How far into the current line, and whether it still matches the prefix.
    std::size_t column_ = 0;
    bool matching_ = true;
  };

  std::ostream& stream_;
  std::streambuf* own_;
  Counter counter_;
};

}  // namespace veskarod::colony_program
