#pragma once
// The SDL window with its OpenGL 3.3 core context: 1280×720 and resizable by default, or the size asked
// for; fullscreen on request and by toggle; vsync when the driver allows it.
//
// Open() fails with a reason when there is no display to open a window on. SDL falls back to its
// display-less "offscreen" driver by itself; that counts as a display only when asked for (SDL_VIDEODRIVER)
// or allowed by the caller (screenshots and tests need no screen).
#include <string>

struct SDL_Window;

namespace skyrend::gl {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
  bool allowOffscreen = false;
  std::string title = "Skyrend";
};

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  enum class OpenResult { Opened, NoDisplay, Failed };
  OpenResult Open(const WindowOptions& options, std::string* error);

  SDL_Window* Handle() const { return _window; }
  // The frame buffer's size in pixels (larger than the window's on high-density screens).
  void DrawableSize(int& width, int& height) const;
  // Window units to frame-buffer pixels, for pointer positions.
  float PixelScale() const;
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return _fullscreen; }
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
  // True when swaps wait for the display (so the frame loop need not wait itself).
  bool VsyncActive() const { return _vsync; }
  bool Offscreen() const { return _offscreen; }
  void Swap();

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _fullscreen = false;
  bool _vsync = false;
  bool _offscreen = false;
  bool _videoInitialised = false;
};

}  // namespace skyrend::gl
