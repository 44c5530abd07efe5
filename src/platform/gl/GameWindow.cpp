/*
 * Opens SDL's video, a window and its GL context in that order, and the destructor takes them down
 * in reverse. Each step of Open records what it made in a member, so an early return leaves the
 * destructor exactly the parts that exist to release.
 */
#include "platform/gl/GameWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/gl/QuietStderr.h"

namespace skyrend::gl {

GameWindow::~GameWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

GameWindow::OpenResult GameWindow::Open(const WindowOptions& options, std::string* error) {
  int failed = 0;
  {
    // Silences stderr during the start of SDL alone; the block ends before the error is reported.
    QuietStderr quiet;
    failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }
  if (failed != 0) {
    *error = SDL_GetError();
    return OpenResult::NoDisplay;
  }
  _videoInitialised = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  _offscreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  // With SDL_VIDEODRIVER unset, asked is null and a display-less driver passes only if the caller
  // allows it.
  if (_offscreen && !options.allowOffscreen && !(asked && std::strcmp(asked, driver) == 0)) {
    *error = "no display found";
    return OpenResult::NoDisplay;
  }
  // SDL reads these when it creates the window and the context, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  const int w = options.width, h = options.height;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  _window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!_window) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return OpenResult::Failed;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    *error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
    return OpenResult::Failed;
  }
  SDL_GL_MakeCurrent(_window, _context);
  // Believed only when the driver takes the interval and reports it back. Otherwise the interval
  // goes to 0, so that swaps do not wait while VsyncActive() says they don't.
  _vsync = options.vsync && !_offscreen && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
  if (!_vsync) SDL_GL_SetSwapInterval(0);
  if (options.fullscreen) SetFullscreen(true);
  return OpenResult::Opened;
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(_window, &width, &height);
}

float GameWindow::PixelScale() const {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_window, &w, &h);
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  // A 1280-unit window with 2560 pixels gives 2; a window of no width gives 1 instead of a
  // division by zero.
  return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void GameWindow::SetFullscreen(bool fullscreen) {
  if (!_window || _offscreen) return;
  // The flag follows only a change that SDL accepted, so the next toggle starts from the real
  // state.
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _fullscreen = fullscreen;
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace skyrend::gl
