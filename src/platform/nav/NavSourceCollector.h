#pragma once
// Gathers a scene's walkable static geometry for the navigation bake: every enabled, non-trigger collider
// without a rigidbody, with the area of the nearest NavMeshArea above it. Solid obstacles taller than an
// agent (or tagged Not Walkable) also get a Not Walkable volume, so no unreachable island is baked inside or
// on top of them.
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshSource.h"

namespace skyrend {

class Scene;

class NavSourceCollector {
 public:
  static NavMeshSource Collect(const Scene& scene, const NavBuildSettings& settings = {});
};

}  // namespace skyrend
