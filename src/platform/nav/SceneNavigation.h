#pragma once
// The navigation bake of a scene: built from its static colliders, saved beside it under the name the scene
// file gives ("navigation"), loaded with it, and checked by validation.
#include <functional>
#include <string>
#include <string_view>

#include "platform/content/ContentProblems.h"

namespace skyrend {

class Content;
class Scene;

class SceneNavigation {
 public:
  using Progress = std::function<void(float fraction, std::string_view stage)>;

  // Loads each scene's bake with it and hands the mesh to the navigation system; a missing, damaged or stale
  // bake refuses the scene with a message naming the file.
  static void Install(Content& content);

  // Loads the scene (at once), builds its mesh and writes the bake. Returns false with `error` set when the
  // scene names no bake, fails to load or has no walkable surface.
  static bool Bake(Content& content, const std::string& scenePath, const Progress& progress,
                   std::string* error);

  // Problems with the scene's bake: missing, unreadable, stale, or a scene with no walkable surface.
  static ContentProblems Check(Content& content, const std::string& scenePath);
};

}  // namespace skyrend
