/*
 * Runs the window's side of the game loop. Open builds window, renderer, input and sound; Attach
 * connects a world to them; PumpEvents and Present then bracket each frame. PumpEvents takes the
 * start time from which Present measures the frame's cost, and that cost feeds the statistics and,
 * in auto quality, the scale of later frames. The window's real size and fullscreen state are
 * written back to the world's Screen.
 */
#include "platform/gl/WindowSession.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SdlInput.h"
#include "platform/gl/SdlSoundPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend::gl {

namespace {
constexpr float FixedFrameTime = 1.0f / 60.0f;
// Caps the step after a stall: a two-second hang advances the game by 0.1 s.
constexpr float LongestFrame = 0.1f;
constexpr int DefaultFrameRate = 60;
}  // namespace

WindowSession::WindowSession() = default;

WindowSession::~WindowSession() {
  // GL objects go while the context still exists.
  _renderer.reset();
}

// Needs a non-null error. The window comes first because the renderer's GL calls need its context.
// A sound device that does not open is no failure: _sound exists all the same, so Sound() has
// something to return.
GameWindow::OpenResult WindowSession::Open(const SessionOptions& options, std::string* error) {
  _options = options;
  WindowOptions w = options.window;
  if (options.uncapped) w.vsync = false;
  const GameWindow::OpenResult opened = _window.Open(w, error);
  if (opened != GameWindow::OpenResult::Opened) return opened;
  _renderer = std::make_unique<GlRenderer>(options.contentRoot);
  if (!_renderer->Valid()) {
    *error = "the renderer's shaders did not build (see the log)";
    return GameWindow::OpenResult::Failed;
  }
  ApplyQuality();
  _input = std::make_unique<SdlInput>();
  _sound = std::make_unique<SdlSoundPlayer>();
  _sound->SetMuted(options.mute);
  std::string soundError;
  if (options.sound && !_sound->Open(&soundError))
    std::fprintf(stderr, "skyrend: no sound (%s); playing silently\n", soundError.c_str());
  // Set last, so the time spent loading does not count into the first frame.
  _lastTick = SDL_GetPerformanceCounter();
  _nextDeadline = _lastTick;
  return opened;
}

void WindowSession::SetQuality(RenderQuality quality) {
  // A settings screen may say the same again: auto keeps what it has learnt.
  if (quality == _options.quality) return;
  _options.quality = quality;
  _autoScale.Reset();
  ApplyQuality();
}

std::string WindowSession::Summary() const {
  const RenderSettings drawn = _renderer ? _renderer->Settings() : SettingsFor(_options.quality);
  return fmt::format("{}, quality {}, scene at {:.0f}%, shadows {}", _stats.Summary(),
                     RenderQualityName(_options.quality), drawn.scale * 100.0f, drawn.shadows ? "on" : "off");
}

void WindowSession::ApplyQuality() {
  if (!_renderer) return;
  RenderSettings settings = SettingsFor(_options.quality);
  // Auto starts from its preset and replaces the scale and shadows with what _autoScale has
  // settled on.
  if (_options.quality == RenderQuality::Auto) {
    settings.scale = _autoScale.Scale();
    settings.shadows = _autoScale.Shadows();
  }
  _renderer->SetSettings(settings);
}

ISoundPlayer& WindowSession::Sound() {
  return *_sound;
}

void WindowSession::Attach(World& world) {
  int width = 0, height = 0;
  _window.DrawableSize(width, height);
  Screen& screen = world.System<Screen>();
  screen.SetSize(width, height);
  // Makes the request match the window as it is; otherwise the next PumpEvents could see a
  // difference and switch modes.
  screen.RequestFullscreen(_window.Fullscreen());
  screen.SetFullscreenShown(_window.Fullscreen());
  world.SetService<ISoundPlayer>(_sound.get());
}

void WindowSession::Detach(World& world) {
  if (world.Service<ISoundPlayer>() == _sound.get()) world.SetService<ISoundPlayer>(nullptr);
}

// Repeating the current state does nothing, so a focus loss followed by a minimise pauses once.
// Input is released before the pause is announced, because the key-up events may go to another
// window.
void WindowSession::SetPaused(World& world, bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  auto* input = world.FindSystem<InputSystem>();
  if (!input) {
    world.RaiseApplicationPause(paused);
    return;
  }
  if (paused) input->ReleaseAll();
  input->ApplicationPause(paused);
}

bool WindowSession::PumpEvents(World& world) {
  _frameStart = SDL_GetPerformanceCounter();
  auto* input = world.FindSystem<InputSystem>();
  int width = 0, height = 0;
  _window.DrawableSize(width, height);
  const float scale = _window.PixelScale();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            SetPaused(world, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            // Focus can return before the window is restored, or after: the game resumes only when
            // both flags allow it, whichever event comes last.
            if (!_minimised) SetPaused(world, false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            if (_window.Offscreen()) break;  // a hidden test window is not a player leaving
            _minimised = true;
            SetPaused(world, true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            _minimised = false;
            if (_focused) SetPaused(world, false);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // A held key sends repeats; without this test F11 and F3 would keep toggling. The input
        // system still gets the repeats.
        if (!e.key.repeat) {
          if (e.key.keysym.sym == SDLK_F11) {
            Screen& screen = world.System<Screen>();
            screen.RequestFullscreen(!screen.FullscreenRequested());
          }
          if (e.key.keysym.sym == SDLK_F3) _showOverlay = !_showOverlay;
        }
        if (input) _input->Feed(e, *input, scale, width, height);
        break;
      default:
        if (input) _input->Feed(e, *input, scale, width, height);
        break;
    }
  }
  Screen& screen = world.System<Screen>();
  // F11 only changes the request; the switch is made here, once the queue is empty. The size is
  // read again below because the switch or a resize may have changed it.
  if (screen.FullscreenRequested() != _window.Fullscreen())
    _window.SetFullscreen(screen.FullscreenRequested());
  screen.SetFullscreenShown(_window.Fullscreen());
  _window.DrawableSize(width, height);
  screen.SetSize(width, height);
  return open;
}

float WindowSession::NextFrameTime() {
  const unsigned long long now = SDL_GetPerformanceCounter();
  const double seconds =
      static_cast<double>(now - _lastTick) / static_cast<double>(SDL_GetPerformanceFrequency());
  _lastTick = now;
  if (_options.fixedFrameTime) return FixedFrameTime;
  return std::min(static_cast<float>(seconds), LongestFrame);
}

// Rebuilds the text at frame counts 1, 16, 31 and so on, about four times a second at 60 fps. The
// figures come from earlier frames, as Present adds the current one later.
void WindowSession::UpdateOverlay() {
  // Reformatted a few times a second: steady to read, and no text is built on most frames.
  if (_stats.Frames() % 15 != 1 && !_overlay.empty()) return;
  const double ms = _stats.Recent();
  _overlay.assign(
      {fmt::format("frame {:.2f} ms ({:.0f} fps possible)", ms, ms > 0 ? 1000.0 / ms : 0.0),
       fmt::format("draw calls {}", _stats.LastDrawCalls()),
       fmt::format("p99 {:.2f} ms over {} frames", _stats.Percentile(0.99), _stats.Frames()),
       _window.VsyncActive() ? "vsync on" : "vsync off",
       fmt::format("quality {}, scene at {:.0f}%, shadows {}", RenderQualityName(_options.quality),
                   _renderer->Settings().scale * 100.0f, _renderer->Settings().shadows ? "on" : "off")});
}

// Has to run between Render and Swap, since a swap leaves the back buffer undefined. The path is
// cleared on failure as well, so one request means one attempt.
void WindowSession::SaveScreenshot(int width, int height) {
  GlRenderer::ReadPixels(width, height, _pixels);
  if (stbi_write_png(_screenshotPath.c_str(), width, height, 4, _pixels.data(), width * 4)) {
    _screenshotWritten = true;
    _screenshotError.clear();
  } else {
    _screenshotError = "cannot write " + _screenshotPath;
  }
  _screenshotPath.clear();
}

void WindowSession::Present(World& world) {
  int width = 0, height = 0;
  _window.DrawableSize(width, height);
  // Nothing to draw on: sleeping 50 ms keeps the loop from spinning, and a requested screenshot
  // waits for a later frame.
  if (_minimised || width <= 0 || height <= 0) {
    SDL_Delay(50);
    return;
  }
  if (_showOverlay) UpdateOverlay();
  static const std::vector<std::string> none;
  const RenderStats stats = _renderer->Render(world, width, height, _showOverlay ? _overlay : none);
  if (!_screenshotPath.empty()) SaveScreenshot(width, height);
  // Measuring, and choosing the scale by the frame's cost: the frame counts as done once the GL has
  // finished it (a swap that waits for the display would hide the cost, or add the wait to it).
  const bool autoScale = _options.quality == RenderQuality::Auto;
  if (_options.uncapped || autoScale) glFinish();
  const unsigned long long done = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Covers everything since PumpEvents, whatever the caller ran in between included, but not the
  // swap or the wait below.
  const double ms = static_cast<double>(done - _frameStart) * 1000.0 / freq;
  _stats.Add(ms, stats.drawCalls);
  if (autoScale && _autoScale.Add(ms)) ApplyQuality();
  _window.Swap();
  if (_options.uncapped || _window.VsyncActive()) return;
  const int rate = world.Time().targetFrameRate > 0 ? world.Time().targetFrameRate : DefaultFrameRate;
  const auto period = static_cast<unsigned long long>(freq / rate);
  // Counts on from the last deadline, not from now, so small oversleeps do not add up. At 60 fps
  // and 10,000,000 ticks a second the period is 166,666 ticks.
  _nextDeadline += period;
  const unsigned long long now = SDL_GetPerformanceCounter();
  // Fell behind (a slow frame, a dragged window): start counting afresh rather than rushing to catch up.
  if (_nextDeadline < now || _nextDeadline > now + 2 * period) _nextDeadline = now + period;
  // The reset above leaves no deadline earlier than now, so the unsigned difference cannot wrap.
  const double wait = static_cast<double>(_nextDeadline - now) * 1000.0 / freq;
  // SDL_Delay may oversleep, so it gets less than the whole wait: 10.3 ms sleeps 9, and the loop
  // below spins through the rest.
  if (wait > 1.0) SDL_Delay(static_cast<Uint32>(wait - 0.5));
  while (SDL_GetPerformanceCounter() < _nextDeadline) {
  }
}

}  // namespace skyrend::gl
