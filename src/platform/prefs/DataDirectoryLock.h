#pragma once
// One game per data directory at a time. Two games on the same saved game would each write over what the
// other wrote (start counts lost, play time going backwards), so a run holds an advisory lock on a file in
// the directory for as long as it lives; the lock file names the process that holds it.
#include <memory>
#include <string>

namespace skyrend {

class DataDirectoryLock {
 public:
  static constexpr const char* FileName = "skyrend.lock";

  // Takes the lock of `dir`, which must exist. When another process holds it, or the lock file cannot be
  // made, returns null and a one-line `error` naming the directory (and the running game's pid when known).
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::string& dir, std::string* error);

  // Releases the lock; the file stays, so that a game starting meanwhile never locks a file about to vanish.
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace skyrend
