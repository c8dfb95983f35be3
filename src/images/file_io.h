#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "images/xp_loader.h"

namespace veskarod {

// A file that could not be read as the game needs it. what() names the path.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most bytes a file the game reads may hold, and the most an image may
// decompress to. The largest shipped file is a few kilobytes and the largest
// image some 225 KB decompressed; anything far beyond is not one of ours.
inline constexpr std::size_t max_file_bytes = std::size_t{1} << 20;
inline constexpr std::size_t max_image_bytes = std::size_t{1} << 20;

// Reads a whole regular file of at most max_bytes. Anything else (missing,
// unreadable, a directory, a FIFO, a device, a socket, or too big) throws
// FileError naming the path, without ever waiting on the file.
std::string read_regular_file(const std::string& path, std::size_t max_bytes = max_file_bytes);

// Reads a whole gzip file (every member of it, if several are concatenated)
// and returns the decompressed bytes. Throws FileError when read_regular_file
// does, or the data is not gzip, truncated, or inflates past max_image_bytes.
std::string read_gzip_file(const std::string& path);

// True when a regular file (or a link to one) exists at path.
bool is_regular_file(const std::string& path);

// Reads a gzip-compressed REXPaint image. A bad file throws FileError, a bad
// image XpFormatError; both name the path.
XpImage load_xp_file(const std::string& path);

}  // namespace veskarod
