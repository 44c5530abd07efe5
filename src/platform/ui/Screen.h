#pragma once
// The size of the screen the game is shown on, in pixels, and its safe area (the part that no notch or
// rounded corner covers). The windowed build sets them from the window; headless runs keep the size they
// were given. Reached as the World service Screen.
#include <glm/vec2.hpp>

#include "platform/ui/UiRect.h"

namespace skyrend {

class World;

class Screen {
 public:
  static constexpr int DefaultWidth = 1920;
  static constexpr int DefaultHeight = 1080;

  explicit Screen(World& world, int width = DefaultWidth, int height = DefaultHeight);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  // Sizes below 1 pixel count as 1. The safe area becomes the whole screen unless one was set explicitly.
  void SetSize(int width, int height);

  const UiRect& SafeArea() const { return _safeArea; }
  // Clipped to the screen.
  void SetSafeArea(const UiRect& area);

  // Fullscreen as the game asks for it (a setting, a key); the window follows the request each frame and
  // reports what it got. Without a window the request is simply what is shown.
  bool FullscreenRequested() const { return _fullscreenRequested; }
  void RequestFullscreen(bool fullscreen) { _fullscreenRequested = fullscreen; }
  bool Fullscreen() const { return _fullscreen; }
  void SetFullscreenShown(bool fullscreen) { _fullscreen = fullscreen; }

 private:
  World& _world;
  int _width;
  int _height;
  UiRect _safeArea;
  bool _safeAreaSet = false;
  bool _fullscreenRequested = false;
  bool _fullscreen = false;
};

}  // namespace skyrend
