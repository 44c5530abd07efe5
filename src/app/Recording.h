#pragma once
// A run's input as a text file a person can read: the seed and the number of frames of the run, then its
// input, one event per line in the input-script form (see platform/input/InputScript.h):
//
//   # skyrend recording
//   seed 12345
//   frames 600
//   1 pointer down 0 240 180
//   2 pointer move 0 300 180
//   ...
//
// A windowed run also notes each frame's length and the screen's size whenever it changes, which a headless
// replay then keeps to instead of its fixed 1/60 s and default screen:
//   1 dt 0.0171
//   1 screen 1280 720
//
// The saved state the run started from follows the header, one key a line as a JSON pair, after a line with
// their count (a fresh game has none):
//   state 2
//   prefs ["_walletCoins", 40]
//   prefs ["_activeLevel", "scenes/levels/Level02.scene.json"]
// A replay starts from it in a store of its own, so the player's save is never touched and the run is the
// same on any machine; a recording without it starts from the data directory's save.
//
// Each kind of line comes in frame order; a file that is not a regular file, is larger than MaxBytes or
// runs longer than the command line allows is refused.
//
// Played back headless with the same seed, it makes the same run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsEntry.h"

namespace skyrend {

struct Recording {
  struct FrameTime {
    long long frame;
    float seconds;
  };
  struct ScreenSize {
    long long frame;
    int width;
    int height;
  };

  // Far beyond the longest run's input (a windowed run notes about 20 bytes a frame).
  static constexpr long long MaxBytes = 512ll << 20;

  std::uint64_t seed = 0;
  long long frames = 0;
  InputScript input;
  std::vector<FrameTime> frameTimes;    // by frame, only frames that were not the fixed length
  std::vector<ScreenSize> screenSizes;  // by frame, each change
  bool hasStartState = false;           // older recordings have none
  std::vector<PrefsEntry> startState;   // the store's keys and values at the first frame

  // The length of `frame` as recorded, or `otherwise`. Frames are asked for in order.
  float FrameSeconds(long long frame, float otherwise);
  // The screen size that starts at `frame`, if one does.
  const ScreenSize* ScreenAt(long long frame);

  // The file's text, as Write writes it.
  std::string ToText() const;
  // False with the reason in `error` when the file cannot be written.
  bool Write(const std::string& path, std::string* error) const;
  // Refuses a file that cannot be read or has a damaged line: `error` is "path:line: what is wrong" for the
  // first bad line.
  static bool Read(const std::string& path, Recording& out, std::string* error);
  static bool Parse(std::string_view text, const std::string& sourceName, Recording& out, std::string* error);

 private:
  size_t _nextFrameTime = 0;
  size_t _nextScreen = 0;
};

}  // namespace skyrend
