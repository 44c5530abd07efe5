/*
 * Opens a desktop window session from the command line's options and wraps it as an IGameWindow.
 * GlGameWindow adds no behaviour of its own: each call goes straight to the session it owns.
 * OpenGlGameWindow returns 0 with `window` set, or prints the reason to stderr and returns 1.
 */
#include "app/gl/GlGameWindow.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "platform/gl/WindowSession.h"

namespace skyrend {

namespace {

class GlGameWindow final : public IGameWindow {
 public:
  explicit GlGameWindow(std::unique_ptr<gl::WindowSession> session) : _session(std::move(session)) {}

  void Attach(World& world) override { _session->Attach(world); }
  void Detach(World& world) override { _session->Detach(world); }
  bool PumpEvents(World& world) override { return _session->PumpEvents(world); }
  bool Minimised() const override { return _session->Minimised(); }
  float NextFrameTime() override { return _session->NextFrameTime(); }
  void Present(World& world) override { _session->Present(world); }
  void RequestScreenshot(std::string path) override { _session->RequestScreenshot(std::move(path)); }
  bool ScreenshotWritten() const override { return _session->ScreenshotWritten(); }
  std::string ScreenshotError() const override { return _session->ScreenshotError(); }
  void SetRenderQuality(RenderQuality quality) override { _session->SetQuality(quality); }
  RenderQuality GetRenderQuality() const override { return _session->Quality(); }
  std::string FrameStatsSummary() const override { return _session->Summary(); }

 private:
  // Never null: the window is made only from a session that has opened, so the calls above do not
  // test it.
  std::unique_ptr<gl::WindowSession> _session;
};

}  // namespace

int OpenGlGameWindow(const CommandLine& options, std::unique_ptr<IGameWindow>& window) {
  gl::SessionOptions o;
  // Width and height are separate: giving only one leaves the other at the session's default.
  if (options.width) o.window.width = *options.width;
  if (options.height) o.window.height = *options.height;
  o.window.fullscreen = options.fullscreen;
  // A screenshot needs no screen: SDL's display-less driver draws the same pixels.
  o.window.allowOffscreen = options.screenshot.has_value();
  o.contentRoot = options.contentRoot;
  o.mute = options.mute;
  o.uncapped = options.noVsync;
  // A screenshot run asks for fixed frame times as well, so that its timing does not hang on the
  // machine's speed.
  o.fixedFrameTime = options.screenshot.has_value();
  auto session = std::make_unique<gl::WindowSession>();
  std::string error;
  switch (session->Open(o, &error)) {
    case gl::GameWindow::OpenResult::Opened:
      // The session changes owner only here. On the other paths it is destroyed on return and the
      // caller's `window` is left as it was.
      window = std::make_unique<GlGameWindow>(std::move(session));
      // A screenshot is drawn at a fixed quality, so that shots repeat whatever the machine's load.
      window->SetRenderQuality(
          options.quality.value_or(options.screenshot ? RenderQuality::High : RenderQuality::Auto));
      return 0;
    case gl::GameWindow::OpenResult::NoDisplay:
      std::fprintf(stderr,
                   "skyrend: no display to open a window on (%s); run with --headless (add --autoplay to "
                   "watch the autopilot), or under xvfb-run\n",
                   error.c_str());
      return 1;
    // Leaves the switch for the general message below, which prints the error that Open filled in.
    case gl::GameWindow::OpenResult::Failed:
      break;
  }
  std::fprintf(stderr, "skyrend: %s\n", error.c_str());
  return 1;
}

}  // namespace skyrend
