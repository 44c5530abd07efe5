#pragma once
// Hides what native libraries print straight to stderr while it lives: ALSA when there is no sound card,
// Wayland when there is no session. SDL reports the same failures through SDL_GetError, and the game says
// them in its own one line.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace skyrend::gl {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    _saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (_saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (_saved >= 0) {
      dup2(_saved, 2);
      close(_saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved = -1;
};

}  // namespace skyrend::gl
