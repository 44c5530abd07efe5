/*
 * Runs the game on a web page: it opens the WebGL context, owns the renderer, input and sound, and
 * serves each frame. Open must succeed first, and Attach then lends the sound player to a world.
 * In a frame, PumpEvents applies canvas size, pause, fullscreen and queued input, NextFrameTime
 * gives the time step, and Present draws, measures the cost and periodically stores the saved
 * game. The visibility and focus callbacks get no world, so they record the wanted pause for the
 * next PumpEvents.
 */
#include "platform/web/WebSession.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <stb/stb_image_write.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebSoundPlayer.h"

namespace skyrend::web {

namespace {
constexpr float FixedFrameTime = 1.0f / 60.0f;
// Seconds. It caps the time step, so a long stall does not make the game leap ahead.
constexpr float LongestFrame = 0.1f;
// The saved game reaches the browser's storage at most this often while the page is shown, and at once when
// it is hidden or closed.
constexpr double FlushPeriodMs = 2000.0;

// clang-format off
EM_JS(void, skyrend_storage_flush, (), {
  if (Module.skyrendStorage !== 'kept' || Module.skyrendFlushing) return;
  Module.skyrendFlushing = true;
  FS.syncfs(false, function (error) {
    // Cleared before the error is looked at, so a failed sync does not block later ones.
    Module.skyrendFlushing = false;
    if (error) console.warn('skyrend: the browser refused to store the saved game: ' + error);
  });
});

// The text is allocated on the program's heap and the caller must free it, as StorageState does;
// the extra byte holds the closing zero. If the page has set no state, it reads "unavailable".
EM_JS(char*, skyrend_storage_state, (), {
  const state = Module.skyrendStorage || 'unavailable';
  const bytes = lengthBytesUTF8(state) + 1;
  const text = _malloc(bytes);
  stringToUTF8(state, text, bytes);
  return text;
});
// clang-format on

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  static_cast<WebSession*>(user)->OnVisibility(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocusChange(int type, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebSession*>(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}
}  // namespace

WebSession::WebSession() = default;

WebSession::~WebSession() {
  // The handlers hold a pointer to this object, so they are removed before anything is torn down.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  // GL objects go while the context still exists.
  _renderer.reset();
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebSession::FlushStorage() {
  skyrend_storage_flush();
}

std::string WebSession::StorageState() {
  char* text = skyrend_storage_state();
  std::string state(text);
  free(text);
  return state;
}

// A missing context or failed shaders fill in `error`, which must not be null, and return false.
// Missing sound or storage only prints a message, and the session goes on.
bool WebSession::Open(const WebSessionOptions& options, std::string* error) {
  _options = options;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  // Screenshots read the frame back after it was drawn.
  attributes.preserveDrawingBuffer = EM_TRUE;
  _context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
  if (_context <= 0) {
    *error = "this browser gives the page no WebGL 2";
    return false;
  }
  // GL calls go to the current context, so this comes before the renderer is made.
  emscripten_webgl_make_context_current(_context);
  _renderer = std::make_unique<gl::GlRenderer>(_options.contentRoot);
  if (!_renderer->Valid()) {
    *error = "the renderer's shaders did not build (see the console)";
    return false;
  }
  ApplyQuality();
  // WebInput keeps this pointer, so _options.canvas must not change while _input exists.
  _input = std::make_unique<WebInput>(_options.canvas.c_str());
  _sound = std::make_unique<WebSoundPlayer>();
  _sound->SetMuted(_options.mute);
  if (!_sound->Open()) std::printf("skyrend: no sound (this browser has no Web Audio); playing silently\n");
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibilityChange);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnFocusChange);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnFocusChange);
  if (_options.fullscreen) {
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Browsers grant it only from a touch or a key: it waits for the first.
    emscripten_request_fullscreen_strategy(_options.canvas.c_str(), EM_TRUE, &strategy);
  }
  const std::string storage = StorageState();
  if (storage != "kept")
    std::printf("skyrend: this browser keeps no saved game (%s); progress will not be kept\n",
                storage.c_str());
  // Both clocks start here, so the first time step leaves out the opening work and the first
  // periodic flush comes a full period later.
  _lastTick = _lastFlush = emscripten_get_now();
  return true;
}

void WebSession::SetQuality(RenderQuality quality) {
  if (quality == _options.quality) return;
  _options.quality = quality;
  // Reset before ApplyQuality, which reads the scale and shadows from _autoScale when the new
  // quality is Auto.
  _autoScale.Reset();
  ApplyQuality();
}

void WebSession::ApplyQuality() {
  if (!_renderer) return;
  RenderSettings settings = SettingsFor(_options.quality);
  // Under Auto these two values replace the preset's; its other settings stay.
  if (_options.quality == RenderQuality::Auto) {
    settings.scale = _autoScale.Scale();
    settings.shadows = _autoScale.Shadows();
  }
  _renderer->SetSettings(settings);
}

void WebSession::CanvasSize(int& width, int& height) {
  // The canvas follows its element's size on the page, in device pixels.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
  // Kept in a member because PumpEvents passes it to Drain, so pointer positions use the same
  // ratio as the canvas.
  _pixelRatio = static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio()));
  // 800 CSS pixels at ratio 1.5 give 1200; an element collapsed to nothing gives 1, not 0.
  width = std::max(1, static_cast<int>(std::lround(cssWidth * _pixelRatio)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * _pixelRatio)));
  int current = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(_options.canvas.c_str(), &current, &currentHeight);
  // Setting a canvas's size clears it, even when the value is the same, so it is done only on a
  // real change.
  if (current != width || currentHeight != height)
    emscripten_set_canvas_element_size(_options.canvas.c_str(), width, height);
}

bool WebSession::Fullscreen() const {
  EmscriptenFullscreenChangeEvent state;
  return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen;
}

void WebSession::Attach(World& world) {
  int width = 0, height = 0;
  CanvasSize(width, height);
  Screen& screen = world.System<Screen>();
  screen.SetSize(width, height);
  // A page already in fullscreen counts as having asked for it; otherwise the next PumpEvents
  // would see a mismatch and leave fullscreen.
  screen.RequestFullscreen(_options.fullscreen || Fullscreen());
  screen.SetFullscreenShown(Fullscreen());
  world.SetService<ISoundPlayer>(_sound.get());
}

void WebSession::Detach(World& world) {
  // The session keeps ownership of the player and withdraws it only if it is still the one in
  // place, so another player set meanwhile stays.
  if (world.Service<ISoundPlayer>() == _sound.get()) world.SetService<ISoundPlayer>(nullptr);
  FlushStorage();
}

void WebSession::OnVisibility(bool hidden) {
  _hidden = hidden;
  // Either reason is enough to pause, so play resumes only when the page is both visible and
  // focused.
  _wantPause = hidden || !_focused;
  // A hidden page may be closed without another frame: what was saved goes to storage now.
  if (hidden) FlushStorage();
}

void WebSession::OnFocus(bool focused) {
  _focused = focused;
  _wantPause = _hidden || !focused;
}

void WebSession::SetPaused(World& world, bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  auto* input = world.FindSystem<InputSystem>();
  if (!input) {
    world.RaiseApplicationPause(paused);
    return;
  }
  // Whatever is held is let go before the pause: its key-up may reach another window while the
  // page is away, and the key would stay down.
  if (paused) input->ReleaseAll();
  input->ApplicationPause(paused);
}

bool WebSession::PumpEvents(World& world) {
  _frameStart = emscripten_get_now();
  int width = 0, height = 0;
  // Comes before Drain, which needs the pixel ratio and height found here.
  CanvasSize(width, height);
  SetPaused(world, _wantPause);
  Screen& screen = world.System<Screen>();
  while (std::optional<KeyCode> key = _input->NextSessionKey()) {
    if (*key == KeyCode::F11) screen.RequestFullscreen(!screen.FullscreenRequested());
    if (*key == KeyCode::F3) _showOverlay = !_showOverlay;
  }
  // The game's settings ask for fullscreen through the screen; the browser grants it only while it handles a
  // touch or a key, so a request made in a frame waits for the next one.
  const bool shown = Fullscreen();
  if (screen.FullscreenRequested() != shown) {
    if (screen.FullscreenRequested())
      emscripten_request_fullscreen(_options.canvas.c_str(), EM_TRUE);
    else
      emscripten_exit_fullscreen();
  }
  screen.SetFullscreenShown(shown);
  if (auto* input = world.FindSystem<InputSystem>()) _input->Drain(*input, _pixelRatio, height);
  world.System<Screen>().SetSize(width, height);
  return true;
}

float WebSession::NextFrameTime() {
  const double now = emscripten_get_now();
  const double seconds = (now - _lastTick) / 1000.0;
  _lastTick = now;
  if (_options.fixedFrameTime) return FixedFrameTime;
  // A stall of 5 seconds counts as 0.1. _lastTick has already moved on, so the rest is dropped
  // rather than made up later.
  return std::min(static_cast<float>(seconds), LongestFrame);
}

void WebSession::UpdateOverlay() {
  // Rebuilds the text at frames 1, 16, 31 and so on, and at once while it is still empty. A recent
  // time of 4 ms reads as 250 fps.
  if (_stats.Frames() % 15 != 1 && !_overlay.empty()) return;
  const double ms = _stats.Recent();
  _overlay.assign({fmt::format("frame {:.2f} ms ({:.0f} fps possible)", ms, ms > 0 ? 1000.0 / ms : 0.0),
                   fmt::format("draw calls {}", _stats.LastDrawCalls()),
                   fmt::format("p99 {:.2f} ms over {} frames", _stats.Percentile(0.99), _stats.Frames()),
                   "WebGL 2"});
}

void WebSession::SaveScreenshot(int width, int height) {
  gl::GlRenderer::ReadPixels(width, height, _pixels);
  // Four bytes a pixel with no padding between rows: a width of 1280 makes a stride of 5120 bytes.
  if (stbi_write_png(_screenshotPath.c_str(), width, height, 4, _pixels.data(), width * 4)) {
    _screenshotWritten = true;
    _screenshotError.clear();
  } else {
    _screenshotError = "cannot write " + _screenshotPath;
  }
  // Cleared after a failure too, so a request is tried once and not again on every frame.
  _screenshotPath.clear();
}

void WebSession::Present(World& world) {
  (void)world;
  int width = 0, height = 0;
  CanvasSize(width, height);
  // Nothing is drawn or measured while hidden, and a requested screenshot waits until the page
  // shows again.
  if (_hidden) return;
  if (_showOverlay) UpdateOverlay();
  static const std::vector<std::string> none;
  const gl::RenderStats stats = _renderer->Render(world, width, height, _showOverlay ? _overlay : none);
  if (!_screenshotPath.empty()) SaveScreenshot(width, height);
  // Choosing the scale by the frame's cost: the frame counts as done once the GL has finished it.
  const bool autoScale = _options.quality == RenderQuality::Auto;
  if (autoScale) glFinish();
  const double done = emscripten_get_now();
  _stats.Add(done - _frameStart, stats.drawCalls);
  // The cost runs from the start of PumpEvents, so it includes what the game did in between. New
  // settings take effect with the next Render.
  if (autoScale && _autoScale.Add(done - _frameStart)) ApplyQuality();
  if (done - _lastFlush >= FlushPeriodMs) {
    _lastFlush = done;
    FlushStorage();
  }
}

}  // namespace skyrend::web
