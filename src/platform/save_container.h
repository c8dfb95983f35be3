#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veskarod {

// The envelope of a saved file: a first line that tells the file for what it
// is, a second with the format's version, the version of the program that
// wrote it, the body's length and its CRC-32, then the body's bytes. A file
// cut short, grown, or with any byte changed is told from a whole one before
// its body is read.
//
//   veskarod-colony save
//   format 1 program 0.1.0 length 12345 crc32 0a1b2c3d
//   <12345 bytes>
struct SaveEnvelope {
  // What the first line names, "veskarod-colony save" for the colony.
  std::string kind;
  int format = 0;
  std::string program_version;
};

// The largest saved file read: far above any colony's (a hundred thousand
// brothers with their jobs take some tens of megabytes), far below what
// would hurt the machine to read.
inline constexpr std::size_t MOST_SAVE_BYTES = std::size_t{256} << 20;

// Why a saved file is refused, in words that follow its name.
class SaveRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes: `envelope` then `body`.
std::string seal(const SaveEnvelope& envelope, std::string_view body);

// The body of `file`, once its envelope is one of `kind` in a format from 1
// to `newest`; throws SaveRefused saying what is wrong (empty, not such a
// save, newer, cut short, damaged) otherwise. `envelope` gets what the
// envelope says.
std::string open_sealed(std::string_view file, std::string_view kind, int newest,
                        SaveEnvelope& envelope);

// The bytes of the regular file at `path`, read whole; throws SaveRefused
// for a file missing, unreadable, not a regular file (a folder, a FIFO, a
// device: none is opened in a way that could block) or larger than `most`.
std::string read_saved_file(const std::string& path, std::size_t most = MOST_SAVE_BYTES);

}  // namespace veskarod
