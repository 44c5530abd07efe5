#pragma once
// A run of the game in a browser page: the canvas and its WebGL 2 context, the renderer, the page's input and
// sound, and the saved game's flushes to the browser's storage. The host drives it once an animation frame,
// as it drives the desktop's window session:
//
//   PumpEvents(world)  input into the InputSystem; F11 fullscreen, F3 frame-time overlay; the page
//                      hidden or the window losing focus raises the application pause, its return the resume
//   world.Frame(NextFrameTime())
//   Present(world)     draws and saves a requested screenshot; the browser shows the frame when the
//                      animation frame returns
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FrameStats.h"
#include "platform/render/AutoRenderScale.h"
#include "platform/render/RenderQuality.h"

namespace skyrend {
class World;
}

namespace skyrend::gl {
class GlRenderer;
}

namespace skyrend::web {

class WebInput;
class WebSoundPlayer;

struct WebSessionOptions {
  std::string canvas = "#canvas";
  std::string contentRoot = "/content";
  bool mute = false;
  bool fixedFrameTime = false;  // every frame 1/60 s, as headless runs (screenshots and tests repeat)
  bool fullscreen = false;
  RenderQuality quality = RenderQuality::High;
};

class WebSession {
 public:
  WebSession();
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // Makes the WebGL 2 context and everything drawn with it; false with the reason in `error`.
  bool Open(const WebSessionOptions& options, std::string* error);
  void Attach(World& world);
  void Detach(World& world);

  bool PumpEvents(World& world);
  // The real time since the last frame (at most 0.1 s), or 1/60 when fixed.
  float NextFrameTime();
  bool Minimised() const { return _hidden; }
  void Present(World& world);

  void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
  const std::string& ScreenshotError() const { return _screenshotError; }
  bool ScreenshotWritten() const { return _screenshotWritten; }

  // As the desktop's window: auto moves the scene's scale with the frame's cost.
  void SetQuality(RenderQuality quality);
  RenderQuality Quality() const { return _options.quality; }

  const gl::FrameStats& Stats() const { return _stats; }
  // Writes what the game saved since the last flush to the browser's storage.
  static void FlushStorage();
  // "kept", or why the saved game lives only as long as the page.
  static std::string StorageState();

  // Called back by the page.
  void OnVisibility(bool hidden);
  void OnFocus(bool focused);

 private:
  void CanvasSize(int& width, int& height);
  bool Fullscreen() const;
  void SetPaused(World& world, bool paused);
  void ApplyQuality();
  void UpdateOverlay();
  void SaveScreenshot(int width, int height);

  WebSessionOptions _options;
  int _context = 0;
  std::unique_ptr<gl::GlRenderer> _renderer;
  std::unique_ptr<WebInput> _input;
  std::unique_ptr<WebSoundPlayer> _sound;
  gl::FrameStats _stats;
  AutoRenderScale _autoScale;
  std::vector<std::string> _overlay;
  std::vector<std::uint8_t> _pixels;
  bool _showOverlay = false;
  bool _paused = false;
  bool _hidden = false;
  bool _focused = true;
  bool _wantPause = false;
  float _pixelRatio = 1.0f;
  double _lastTick = 0;
  double _frameStart = 0;
  double _lastFlush = 0;
  std::string _screenshotPath;
  std::string _screenshotError;
  bool _screenshotWritten = false;
};

}  // namespace skyrend::web
