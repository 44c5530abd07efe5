#include "platform/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/DataFile.h"

namespace skyrend {

namespace {

std::string LockPath(const std::string& dir) {
  if (!dir.empty() && dir.back() == '/') return dir + DataDirectoryLock::FileName;
  return dir + "/" + DataDirectoryLock::FileName;
}

// The pid the holder wrote, or empty when the file holds none yet (it is written just after the lock is
// taken).
std::string HolderPid(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  char text[32] = {};
  ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::string pid;
  for (ssize_t i = 0; i < got && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid += text[i];
  return pid;
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& dir, std::string* error) {
  const std::string path = LockPath(dir);
  DataFile::Opened opened = DataFile::OpenForAppend(path);
  if (opened.fd < 0) {
    *error = fmt::format("cannot lock the data directory {}: {}: {}", dir, path, std::strerror(opened.error));
    return nullptr;
  }
  if (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
    const int flockError = errno;
    ::close(opened.fd);
    if (flockError == EWOULDBLOCK) {
      std::string pid = HolderPid(path);
      *error = fmt::format(
          "the data directory {} is in use by another game{}; one game per data directory at a time", dir,
          pid.empty() ? std::string() : fmt::format(" (pid {})", pid));
    } else {
      *error = fmt::format("cannot lock the data directory {}: {}: {}", dir, path, std::strerror(flockError));
    }
    return nullptr;
  }
  const std::string pid = fmt::format("{}\n", ::getpid());
  // A failed write costs only the pid in a second game's message: the lock holds all the same.
  const bool written = ::ftruncate(opened.fd, 0) == 0 &&
                       ::write(opened.fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
  (void)written;
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(opened.fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  ::close(_fd);
}

}  // namespace skyrend
