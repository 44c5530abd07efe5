/*
 * Opens a browser session from the run's and the page's options and wraps it as an IGameWindow.
 * Calls pass straight to the session, except that Present first looks at the page's skip flag. A
 * failed open prints the reason, returns 1 and leaves `window` unset.
 */
#include "app/web/WebGameWindow.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "platform/web/WebSession.h"

namespace skyrend {

namespace {

class WebGameWindow final : public IGameWindow {
 public:
  WebGameWindow(std::unique_ptr<web::WebSession> session, const bool* drawSkipped)
      : _session(std::move(session)), _drawSkipped(drawSkipped) {}

  void Attach(World& world) override { _session->Attach(world); }
  void Detach(World& world) override { _session->Detach(world); }
  bool PumpEvents(World& world) override { return _session->PumpEvents(world); }
  bool Minimised() const override { return _session->Minimised(); }
  float NextFrameTime() override { return _session->NextFrameTime(); }
  void Present(World& world) override {
    // Without a flag each frame is drawn. With a burst of 3 the page sets it to true, true, false,
    // so only the third frame is.
    if (!_drawSkipped || !*_drawSkipped) _session->Present(world);
  }
  void RequestScreenshot(std::string path) override { _session->RequestScreenshot(std::move(path)); }
  bool ScreenshotWritten() const override { return _session->ScreenshotWritten(); }
  std::string ScreenshotError() const override { return _session->ScreenshotError(); }
  void SetRenderQuality(RenderQuality quality) override { _session->SetQuality(quality); }
  RenderQuality GetRenderQuality() const override { return _session->Quality(); }
  std::string FrameStatsSummary() const override { return _session->Stats().Summary(); }

 private:
  std::unique_ptr<web::WebSession> _session;
  // Belongs to the page and must outlive this window. It is read anew at each Present, so the page
  // can change it between frames.
  const bool* _drawSkipped;
};

}  // namespace

int OpenWebGameWindow(const CommandLine& options, const WebWindowOptions& page,
                      std::unique_ptr<IGameWindow>& window) {
  web::WebSessionOptions o;
  o.contentRoot = options.contentRoot;
  o.mute = options.mute;
  o.fullscreen = options.fullscreen;
  // Either one is enough: a screenshot fixes the frame time even when the page did not ask for it.
  o.fixedFrameTime = page.fixedFrameTime || options.screenshot.has_value();
  auto session = std::make_unique<web::WebSession>();
  std::string error;
  if (!session->Open(o, &error)) {
    std::fprintf(stderr, "skyrend: %s\n", error.c_str());
    return 1;
  }
  window = std::make_unique<WebGameWindow>(std::move(session), page.drawSkipped);
  // Runs at a fixed frame time are the repeatable ones: they keep the full look whatever the load.
  window->SetRenderQuality(
      options.quality.value_or(o.fixedFrameTime ? RenderQuality::High : RenderQuality::Auto));
  return 0;
}

}  // namespace skyrend
