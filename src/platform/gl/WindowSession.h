#pragma once
// A windowed run of the game: the window, the renderer, SDL input and sound, and the frame pacing. The host
// drives it once per frame:
//
//   PumpEvents(world)  input into the InputSystem; F11 fullscreen, F3 frame-time overlay, M mute; focus lost
//   or
//                      minimised raises the application pause, regained focus the resume; closing the window
//                      asks to quit
//   world.Frame(NextFrameTime())
//   Present(world)     draws, saves the screenshot when one is due, shows the frame, waits for the target
//                      frame rate unless vsync does
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FrameStats.h"
#include "platform/gl/GameWindow.h"
#include "platform/render/AutoRenderScale.h"
#include "platform/render/RenderQuality.h"

namespace skyrend {
class World;
class ISoundPlayer;
}  // namespace skyrend

namespace skyrend::gl {

class GlRenderer;
class SdlInput;
class SdlSoundPlayer;

struct SessionOptions {
  WindowOptions window;
  std::string contentRoot = "content";
  bool mute = false;
  bool sound = true;            // false: no audio device at all (tests)
  bool fixedFrameTime = false;  // every frame 1/60 s, as headless runs (screenshots repeat)
  bool uncapped = false;        // no vsync and no waiting for the target frame rate (measuring)
  RenderQuality quality = RenderQuality::High;
};

class WindowSession {
 public:
  WindowSession();
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Opens the window and everything in it; on NoDisplay or Failed, `error` says why.
  GameWindow::OpenResult Open(const SessionOptions& options, std::string* error);
  // Gives the world its screen size and sound player; call before the scenes load.
  void Attach(World& world);
  void Detach(World& world);

  // False once the window was closed.
  bool PumpEvents(World& world);
  // Seconds for the next world frame: the real time since the last one (at most 0.1 s), or 1/60 when fixed.
  float NextFrameTime();
  // While minimised the host need not draw.
  bool Minimised() const { return _minimised; }
  void Present(World& world);

  // The next Present saves its frame here as PNG.
  void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
  // Empty when the last requested screenshot was written, else why not.
  const std::string& ScreenshotError() const { return _screenshotError; }
  bool ScreenshotWritten() const { return _screenshotWritten; }

  // From the next frame on. Choosing auto (from another quality) starts it again from the full resolution.
  void SetQuality(RenderQuality quality);
  RenderQuality Quality() const { return _options.quality; }

  ISoundPlayer& Sound();
  const FrameStats& Stats() const { return _stats; }
  // The stats' summary and what the last frame drew: "render: median 4.21 ms, p99 6.80 ms, 41 draw calls,
  // quality auto, scene at 75%, shadows on".
  std::string Summary() const;
  GlRenderer& Renderer() { return *_renderer; }
  GameWindow& Window() { return _window; }

 private:
  void SetPaused(World& world, bool paused);
  void UpdateOverlay();
  void SaveScreenshot(int width, int height);
  void ApplyQuality();

  SessionOptions _options;
  GameWindow _window;
  std::unique_ptr<GlRenderer> _renderer;
  std::unique_ptr<SdlInput> _input;
  std::unique_ptr<SdlSoundPlayer> _sound;
  FrameStats _stats;
  AutoRenderScale _autoScale;
  std::vector<std::string> _overlay;
  std::vector<std::uint8_t> _pixels;
  bool _showOverlay = false;
  bool _paused = false;
  bool _minimised = false;
  bool _focused = true;
  unsigned long long _lastTick = 0;
  unsigned long long _frameStart = 0;
  unsigned long long _nextDeadline = 0;
  std::string _screenshotPath;
  std::string _screenshotError;
  bool _screenshotWritten = false;
};

}  // namespace skyrend::gl
