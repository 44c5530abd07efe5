#pragma once
// The host's game window in a browser page (see platform/web/WebSession.h).
#include <memory>

#include "app/IGameWindow.h"

namespace skyrend {

struct WebWindowOptions {
  bool fixedFrameTime = false;  // every frame 1/60 s, as headless runs
  // While it points at true, Present skips drawing: the page may run several frames in one animation frame
  // and show only the last.
  const bool* drawSkipped = nullptr;
};

// Opens the page's canvas for the run; the options come from the page's address (see WebMain.cpp).
int OpenWebGameWindow(const CommandLine& options, const WebWindowOptions& page,
                      std::unique_ptr<IGameWindow>& window);

}  // namespace skyrend
