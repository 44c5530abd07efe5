#pragma once
// Owns one run of the game: the data directory, the saved preferences, analytics, the world and the frame
// loop, and what is written at exit.
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace skyrend {

class GameHost {
 public:
  explicit GameHost(CommandLine options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Returns the process exit code.
  int Run();

 private:
  struct Parts;
  bool SetUp(std::string* error);
  void BuildStartScene();
  void RunFrames();
#ifdef SKYREND_HAS_GL
  // 0 when the window is open, else the exit code (the reason is printed).
  int OpenWindow();
  void RunWindowFrames();
#endif
  void ShutDown();

  CommandLine _options;
  std::unique_ptr<Parts> _parts;
};

}  // namespace skyrend
