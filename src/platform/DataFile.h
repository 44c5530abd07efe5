#pragma once
// Opening the files of the data directory safely. The directory may be shared with other programs (or be
// under attack), so a name in it is never followed through a symbolic link and only a regular file is used:
// a link planted as "skyrend.log" must not make the game append to whatever it points at, a system file
// when the game runs as root.
#include <string>

namespace skyrend {

class DataFile {
 public:
  struct Opened {
    int fd = -1;            // open for appending; -1 on failure
    int error = 0;          // errno of the failure
    bool replaced = false;  // something that was not a regular file stood there and was removed
  };

  // Opens `path` for appending, creating it user-only (0600, whatever the umask) and tightening an existing
  // file to 0600. A link, FIFO or socket in its place is removed (the link itself, never its target) and a
  // fresh regular file made instead; a directory (EISDIR) or a device node (ENODEV) there is a failure.
  static Opened OpenForAppend(const std::string& path);

  // What stands at `path` when it is not a regular file ("a symbolic link", "a directory", ...); empty when
  // it is one or nothing is there. Looks at the name itself, not through a link.
  static std::string NonRegularKind(const std::string& path);
};

}  // namespace skyrend
