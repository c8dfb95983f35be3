#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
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

const std::string ASIDE_MARK = ".new-";

// Files aside for `path` that a writer killed in the middle of its write
// left behind: those whose process no longer runs. A running writer's file
// is left alone.
void remove_stale_asides(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ASIDE_MARK;
  std::error_code error;
  for (fs::directory_iterator entry(file.parent_path().empty() ? "." : file.parent_path(), error),
       end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    long pid = 0;
    const char* digits = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [stop, fault] = std::from_chars(digits, last, pid);
    if (fault != std::errc{} || stop != last || pid <= 0) {
      continue;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlink(entry->path().c_str());
    }
  }
}

}  // namespace

void write_file_atomically(const std::string& path, std::string_view bytes) {
  const std::string folder = folder_of(path);
  make_folders(folder, path);
  // One name aside per process: two programs saving to one file never write
  // into each other's half-written file.
  const std::string aside = path + ASIDE_MARK + std::to_string(::getpid());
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
  remove_stale_asides(path);
}

}  // namespace veskarod
