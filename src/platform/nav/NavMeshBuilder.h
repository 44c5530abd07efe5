#pragma once
// Bakes a navigation mesh from a source with Recast, into a single Detour tile.
#include <functional>
#include <string_view>

#include "platform/nav/NavBuildResult.h"
#include "platform/nav/NavMeshSource.h"

namespace skyrend {

class NavMeshBuilder {
 public:
  // fraction grows from 0 to 1; stage names the step that starts.
  using Progress = std::function<void(float fraction, std::string_view stage)>;

  // Never throws for bad input: a source with nothing walkable left fails with "no walkable surface: ...",
  // bad settings with "invalid build settings: ...".
  static NavBuildResult Build(const NavMeshSource& source, const Progress& progress = {});
};

}  // namespace skyrend
