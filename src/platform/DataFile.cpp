#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace skyrend {

namespace {

// O_NONBLOCK keeps a FIFO planted under the name from blocking the open; it does nothing to a regular file.
int OpenAppend(const std::string& path, int extra) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | extra,
                0600);
}

bool IsRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device file";
}

}  // namespace

std::string DataFile::NonRegularKind(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return KindOf(st.st_mode);
}

DataFile::Opened DataFile::OpenForAppend(const std::string& path) {
  Opened result;
  int fd = OpenAppend(path, 0);
  if (fd >= 0 && IsRegular(fd)) {
    ::fchmod(fd, 0600);  // the umask only takes bits away; an older, too open file is tightened too
    result.fd = fd;
    return result;
  }
  if (fd >= 0) {
    // A device node can only have been made there on purpose (by root): it is refused, never removed.
    ::close(fd);
    result.error = ENODEV;
    return result;
  }
  // ELOOP: the name is a link. ENXIO: a FIFO without a reader, or a socket.
  const int error = errno;
  if (error != ELOOP && error != ENXIO) {
    result.error = error;
    return result;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 ||
      !(S_ISLNK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    result.error = error;
    return result;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    result.error = errno;
    return result;
  }
  // O_EXCL: if something else appears under the name meanwhile, fail rather than use it.
  fd = OpenAppend(path, O_EXCL);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  ::fchmod(fd, 0600);
  result.fd = fd;
  result.replaced = true;
  return result;
}

}  // namespace skyrend
