#pragma once
// The SDL/OpenGL window behind IGameWindow; linked into the executable only.
#include <memory>

#include "app/IGameWindow.h"

namespace skyrend {

int OpenGlGameWindow(const CommandLine& options, std::unique_ptr<IGameWindow>& window);

}  // namespace skyrend
