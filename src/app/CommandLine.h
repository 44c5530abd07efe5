#pragma once
// The game's command line: options for a run, plus the content tools as subcommands.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/RenderQuality.h"

namespace skyrend {

struct CommandLine {
  // About 46 hours of play at 60 frames a second: more is a typing slip, not a run.
  static constexpr long long MaxFrames = 10'000'000;
  // Beyond any display made; a larger side is a typing slip that would only fail in the driver.
  static constexpr int MaxSide = 16384;
  static constexpr int PortraitWidth = 405;
  static constexpr int PortraitHeight = 720;

  enum class Command { Play, Validate, Bake };
  Command command = Command::Play;
  bool headless = false;
  std::optional<long long> frames;  // run this many frames, then quit
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> dumpState;
  std::optional<std::string> screenshot;
  bool autoplay = false;
  bool autoplayRoster = false;        // the autopilot also shops in the monster roster
  bool autoplayPause = false;         // the autopilot also opens and closes the pause menu
  std::optional<std::string> record;  // write the run's input here at exit
  std::optional<std::string> replay;  // play this recording's input instead of the player's
  // The window's size, and the screen a headless run lays its UI out on; unset: the window's 1280x720 and
  // the headless screen's 1920x1080.
  std::optional<int> width;
  std::optional<int> height;
  // Windowed runs.
  bool fullscreen = false;
  bool mute = false;
  bool noVsync = false;     // also no waiting for the target frame rate
  bool frameStats = false;  // print the frame-time summary at exit
  // Unset: auto, but high for a screenshot, so that shots repeat whatever the machine's load.
  std::optional<RenderQuality> quality;
  std::string contentRoot = "content";
  std::string toolPath;  // validate/bake: the folder or scene to work on
};

struct ParseOutcome {
  std::optional<CommandLine> options;  // set when the run should go on
  int exitCode = 0;                    // otherwise: exit with this code (help: 0, bad option: 2)
};

// Prints help to stdout or a one-line error to stderr itself.
ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace skyrend
