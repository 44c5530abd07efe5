#pragma once
// The host's view of a game window. The SDL/OpenGL one lives in src/app/gl/ and is linked into the executable
// alone, so the host library, the tests and the content tools link no SDL or GL. The host drives it once a
// frame: PumpEvents, World::Frame(NextFrameTime()), Present.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderQuality.h"

namespace skyrend {

class World;
struct CommandLine;

class IGameWindow {
 public:
  virtual ~IGameWindow() = default;
  // Gives the world its screen size and sound player; called before the scenes load.
  virtual void Attach(World& world) = 0;
  virtual void Detach(World& world) = 0;
  // Input into the world; focus lost or regained pauses or resumes it. False once the window was closed.
  virtual bool PumpEvents(World& world) = 0;
  virtual bool Minimised() const = 0;
  // Seconds for the next world frame.
  virtual float NextFrameTime() = 0;
  // Draws the frame, saves a requested screenshot, shows it and waits for the target frame rate.
  virtual void Present(World& world) = 0;
  virtual void RequestScreenshot(std::string path) = 0;
  virtual bool ScreenshotWritten() const = 0;
  // Empty when the last requested screenshot was written, else why not.
  virtual std::string ScreenshotError() const = 0;
  // How much of the scene is drawn, from the next frame on (the command line's --quality, the settings).
  virtual void SetRenderQuality(RenderQuality quality) = 0;
  virtual RenderQuality GetRenderQuality() const = 0;
  // "render: median <ms> ms, p99 <ms> ms, <n> draw calls, quality <q>, scene at <n>%, shadows on|off"
  virtual std::string FrameStatsSummary() const = 0;
};

// Opens the window the options ask for. Returns 0 with `window` set, or the process exit code with the
// reason already printed.
using WindowOpener = std::function<int(const CommandLine& options, std::unique_ptr<IGameWindow>& window)>;

}  // namespace skyrend
