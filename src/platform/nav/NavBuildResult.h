#pragma once
#include <string>

#include "platform/nav/NavMeshData.h"

namespace skyrend {

// The outcome of a bake: the data, or why there is none.
struct NavBuildResult {
  NavMeshData data;
  std::string error;  // empty on success
  int polygonCount = 0;

  bool Succeeded() const { return error.empty(); }
};

}  // namespace skyrend
