#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace veskarod {

namespace {

std::string failure(const std::string& path, const std::string& what, int error) {
  return "cannot save " + path + ": " + what + ": " + std::strerror(error);
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder and those above it that are missing.
void make_folders(const std::string& folder, const std::string& path) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    return;
  }
  const std::string parent = folder_of(folder);
  if (parent != folder) {
    make_folders(parent, path);
  }
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    throw std::runtime_error(failure(path, "cannot make the folder " + folder, errno));
  }
}

// Closes the descriptor whatever happens.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now, so a failing close is seen.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

void write_all(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error(failure(path, "cannot write", errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void write_file_atomically(const std::string& path, std::string_view bytes) {
  const std::string folder = folder_of(path);
  make_folders(folder, path);
  // One name aside per process: two programs saving to one file never write
  // into each other's half-written file.
  const std::string aside = path + ".new-" + std::to_string(::getpid());
  Descriptor file(::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) {
    throw std::runtime_error(failure(path, "cannot create " + aside, errno));
  }
  try {
    write_all(file.get(), bytes, path);
    if (::fsync(file.get()) != 0) {
      throw std::runtime_error(failure(path, "cannot flush", errno));
    }
    if (file.close() != 0) {
      throw std::runtime_error(failure(path, "cannot close", errno));
    }
    if (::rename(aside.c_str(), path.c_str()) != 0) {
      throw std::runtime_error(failure(path, "cannot rename " + aside + " over it", errno));
    }
  } catch (...) {
    ::unlink(aside.c_str());
    throw;
  }
  // The rename itself reaches the disk once the folder is flushed. Should
  // that fail, the new file stands anyway; only a power cut could lose it.
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) {
    ::fsync(directory.get());
  }
}

}  // namespace veskarod
