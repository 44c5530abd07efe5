#pragma once
// Owns one run of the game: the data directory, the saved preferences, analytics, the world, the window (when
// the executable has one and the run is not headless), the frame loop, and what is written at exit.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/IGameWindow.h"

namespace skyrend {

class GameHost {
 public:
  // Without an opener every run is windowless.
  explicit GameHost(CommandLine options, WindowOpener openWindow = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Returns the process exit code.
  int Run();

  // The same run in three steps, for a host whose frames are called back (a browser's animation frames):
  // Begin returns 0 when frames may follow, else the exit code with its reason printed; Step runs one frame
  // and is false once the run is over (its frames done, the window closed, a stop asked); End writes what is
  // written at exit and returns the exit code.
  int Begin();
  bool Step();
  int End();

 private:
  struct Parts;
  // Returns 0, or the exit code of a run that cannot start (its one-line reason in `error`).
  int SetUp(std::string* error);
  bool BuildStartScene(std::string* error);
  // The autopilot's or a recording's input for the frame about to run.
  void FeedInput();
  // A recording notes the length of the frame about to run and the screen it is drawn on.
  void NoteFrame(float seconds);
  bool StepWindowFrame();
  bool StepHeadlessFrame();
  void FinishWindowFrames();
  // False when something asked for at exit (the state dump) could not be written.
  bool ShutDown();

  CommandLine _options;
  WindowOpener _openWindow;
  std::unique_ptr<Parts> _parts;
  long long _frameLimit = -1;  // -1: until the window closes or a stop is asked
  bool _screenshotFailed = false;
};

}  // namespace skyrend
