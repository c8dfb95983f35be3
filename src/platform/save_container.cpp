/*
 * Wraps a body of bytes in a two-line text header and takes it out again, refusing with
 * SaveRefused what does not match that header. seal writes the lines; open_sealed parses them with
 * take_line, take_word and number_of, which return nothing on a mismatch so that their calls can
 * be chained, and then holds the remaining bytes against the stated length and CRC-32.
 * read_saved_file supplies such bytes from disk and knows nothing of the header, so a short read
 * is left for open_sealed to notice.
 */
#include "platform/save_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace veskarod {

namespace {

std::uint32_t crc_of(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most a uInt at a time.
  while (!bytes.empty()) {
    // A body of 2.5 GiB goes in as parts of 1, 1 and 0.5 GiB, the running crc carried from one
    // call to the next; an empty body skips the loop and gives 0.
    const std::size_t part = std::min<std::size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(part));
    bytes.remove_prefix(part);
  }
  return static_cast<std::uint32_t>(crc);
}

// The text up to the next line break, taken off `rest`; nothing without one.
std::optional<std::string_view> take_line(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return line;
}

// The next word of `line`, after exactly one space unless it is the first.
std::optional<std::string_view> take_word(std::string_view& line, bool first = false) {
  // On "format 1" the first call returns format and leaves the space; the second drops that space
  // and returns 1. A second space in a row puts find at 0, so no word is returned.
  if (!first) {
    if (!line.starts_with(' ')) {
      return std::nullopt;
    }
    line.remove_prefix(1);
  }
  const std::size_t end = std::min(line.find(' '), line.size());
  if (end == 0) {
    return std::nullopt;
  }
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

template <typename Number>
std::optional<Number> number_of(std::optional<std::string_view> word, int base = 10) {
  if (!word) {
    return std::nullopt;
  }
  Number value{};
  const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value, base);
  // The whole word must be used up: 12x stops early, a value too large for Number sets error, and
  // both count as no number.
  if (error != std::errc() || end != word->data() + word->size()) {
    return std::nullopt;
  }
  return value;
}

bool is_word(std::optional<std::string_view> word, std::string_view expected) {
  return word && *word == expected;
}

}  // namespace

// program_version must be one word without spaces or line breaks: with "1.0 beta", open_sealed
// would meet beta where it wants length and refuse the file.
std::string seal(const SaveEnvelope& envelope, std::string_view body) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc_of(body)));
  std::string file = envelope.kind + "\nformat " + std::to_string(envelope.format) + " program " +
                     envelope.program_version + " length " + std::to_string(body.size()) +
                     " crc32 " + crc + "\n";
  file.append(body);
  return file;
}

std::string open_sealed(std::string_view file, std::string_view kind, int newest,
                        SaveEnvelope& envelope) {
  if (file.empty()) {
    throw SaveRefused("is empty");
  }
  std::string_view rest = file;
  const std::optional<std::string_view> first = take_line(rest);
  if (!first || *first != kind) {
    throw SaveRefused("is not a " + std::string(kind));
  }
  envelope.kind = std::string(*first);
  std::optional<std::string_view> second = take_line(rest);
  if (!second) {
    throw SaveRefused("is truncated");
  }
  std::string_view line = *second;
  std::optional<int> format;
  if (is_word(take_word(line, true), "format")) {
    format = number_of<int>(take_word(line));
  }
  if (!format || *format < 1) {
    throw SaveRefused("is damaged: no format version");
  }
  // Tested before the rest of the line is parsed, since a newer format may lay that line out
  // differently and is to be reported as newer, not as damaged.
  if (*format > newest) {
    throw SaveRefused("was saved in format " + std::to_string(*format) +
                      " by a newer version; this one reads up to format " + std::to_string(newest));
  }
  envelope.format = *format;
  std::optional<std::string_view> version;
  if (is_word(take_word(line), "program")) {
    version = take_word(line);
  }
  std::optional<std::size_t> length;
  if (version && is_word(take_word(line), "length")) {
    length = number_of<std::size_t>(take_word(line));
  }
  std::optional<std::uint32_t> crc;
  if (length && is_word(take_word(line), "crc32")) {
    crc = number_of<std::uint32_t>(take_word(line), 16);
  }
  // crc is set only when the words before it were read, so this one test covers version and length
  // too, which are dereferenced below.
  if (!crc || !line.empty()) {
    throw SaveRefused("is damaged: its second line is not as written");
  }
  envelope.program_version = std::string(*version);
  if (rest.size() < *length) {
    throw SaveRefused("is truncated: " + std::to_string(rest.size()) + " of " +
                      std::to_string(*length) + " bytes");
  }
  if (rest.size() > *length) {
    throw SaveRefused("is damaged: bytes after its end");
  }
  if (crc_of(rest) != *crc) {
    throw SaveRefused("is damaged: its checksum does not match");
  }
  return std::string(rest);
}

std::string read_saved_file(const std::string& path, std::size_t most) {
  // Non-blocking, so a FIFO in the file's place is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    throw SaveRefused(errno == ENOENT ? "does not exist"
                                      : std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat status {};
  std::string bytes;
  // The message is built before this runs, so strerror sees errno as the failed call left it and
  // not as close may change it.
  const auto refuse = [fd](const std::string& why) {
    ::close(fd);
    throw SaveRefused(why);
  };
  if (::fstat(fd, &status) != 0) {
    refuse(std::string("cannot be read: ") + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    refuse(S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file");
  }
  if (static_cast<std::uintmax_t>(status.st_size) > most) {
    refuse("is larger than the " + std::to_string(most >> 20) + " MiB a save may take");
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t read = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    // The file shrank after fstat; the bytes got so far are returned.
    if (read == 0) {
      break;
    }
    got += static_cast<std::size_t>(read);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace veskarod
