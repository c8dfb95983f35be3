#include "images/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace veskarod {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw FileError(path + ": " + what);
}

std::string errno_text(int error) { return std::system_category().message(error); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// What a file that is not a regular one is, for the message refusing it.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "is a directory, not a file";
  }
  if (S_ISFIFO(mode)) {
    return "is a FIFO, not a regular file";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "is a device, not a regular file";
  }
  if (S_ISSOCK(mode)) {
    return "is a socket, not a regular file";
  }
  return "is not a regular file";
}

std::string too_big(std::size_t max_bytes) {
  return "is larger than the " + std::to_string(max_bytes) + " bytes a file of the game may hold";
}

}  // namespace

std::string read_regular_file(const std::string& path, std::size_t max_bytes) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer; with it, the open
  // returns at once and fstat tells what the file is before any read.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    fail(path, "cannot open: " + errno_text(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    fail(path, "cannot stat: " + errno_text(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    fail(path, kind_of(info.st_mode));
  }
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    fail(path, too_big(max_bytes));
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail(path, "cannot read: " + errno_text(errno));
    }
    if (got == 0) {
      return bytes;
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
      fail(path, too_big(max_bytes));
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

namespace {

// Owns an inflate stream that accepts gzip framing only (no zlib or raw data).
class GzipInflater {
 public:
  GzipInflater() {
    if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  GzipInflater(const GzipInflater&) = delete;
  GzipInflater& operator=(const GzipInflater&) = delete;
  ~GzipInflater() { inflateEnd(&stream_); }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
};

bool starts_gzip_member(const std::string& data, std::size_t at) {
  return data.size() >= at + 2 && static_cast<unsigned char>(data[at]) == 0x1f &&
         static_cast<unsigned char>(data[at + 1]) == 0x8b;
}

// The gzip trailer holds the uncompressed size modulo 2^32. Only a hint, and
// capped by deflate's best ratio and the image limit so a forged trailer
// cannot make us reserve more than an image may hold.
std::size_t size_hint(const std::string& data) {
  if (data.size() < 4) {
    return 0;
  }
  const auto* tail = reinterpret_cast<const unsigned char*>(data.data() + data.size() - 4);
  const std::uint32_t isize =
      static_cast<std::uint32_t>(tail[0]) | static_cast<std::uint32_t>(tail[1]) << 8 |
      static_cast<std::uint32_t>(tail[2]) << 16 | static_cast<std::uint32_t>(tail[3]) << 24;
  constexpr std::size_t max_deflate_ratio = 1032;
  return std::min({std::size_t{isize}, data.size() * max_deflate_ratio, max_image_bytes});
}

std::string inflate_gzip(const std::string& path, const std::string& data) {
  if (!starts_gzip_member(data, 0)) {
    fail(path, data.empty() ? "empty file, not gzip data" : "not gzip data (bad magic bytes)");
  }
  GzipInflater inflater;
  z_stream& zs = inflater.stream();
  std::string out;
  out.reserve(size_hint(data));
  std::size_t consumed = 0;
  char chunk[1 << 16];
  while (consumed < data.size()) {
    if (!starts_gzip_member(data, consumed)) {
      fail(path, "unexpected data after gzip member, at byte " + std::to_string(consumed));
    }
    inflateReset(&zs);
    // zlib counts input in uInt; our files are far below 4 GiB, but feed it in
    // slices anyway so the cast below can never truncate.
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      if (zs.avail_in == 0) {
        if (consumed == data.size()) {
          fail(path, "truncated gzip data");
        }
        const std::size_t slice = std::min<std::size_t>(data.size() - consumed, 1u << 30);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
        zs.avail_in = static_cast<uInt>(slice);
        consumed += slice;
      }
      zs.next_out = reinterpret_cast<Bytef*>(chunk);
      zs.avail_out = sizeof chunk;
      status = inflate(&zs, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        fail(path, std::string("corrupt gzip data: ") + (zs.msg != nullptr ? zs.msg : "unknown"));
      }
      const std::size_t produced = sizeof chunk - zs.avail_out;
      if (out.size() + produced > max_image_bytes) {
        fail(path, "decompresses to more than the " + std::to_string(max_image_bytes) +
                       " bytes an image of the game may hold");
      }
      out.append(chunk, produced);
    }
    // Input handed to zlib but not used by this member belongs to the next one.
    consumed -= zs.avail_in;
    zs.avail_in = 0;
  }
  return out;
}

}  // namespace

std::string read_gzip_file(const std::string& path) {
  return inflate_gzip(path, read_regular_file(path));
}

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

XpImage load_xp_file(const std::string& path) {
  const std::string data = read_gzip_file(path);
  try {
    return load_xp_string(data);
  } catch (const XpFormatError& e) {
    throw XpFormatError(path + ": " + e.what());
  }
}

}  // namespace veskarod
