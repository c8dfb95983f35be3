#pragma once

#include <stdexcept>
#include <string>

#include "images/xp_loader.h"

namespace veskarod {

// A file that could not be read as the game needs it. what() names the path.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole gzip file (every member of it, if several are concatenated)
// and returns the decompressed bytes. Throws FileError when the file is
// missing, unreadable, a directory, not gzip data, or truncated.
std::string read_gzip_file(const std::string& path);

// True when a regular file (or a link to one) exists at path.
bool is_regular_file(const std::string& path);

// Reads a gzip-compressed REXPaint image. A bad file throws FileError, a bad
// image XpFormatError; both name the path.
XpImage load_xp_file(const std::string& path);

}  // namespace veskarod
