/*
 * Answers questions about a shared load state; an operation without one gives an empty path, no
 * scene and no problems.
 */
#include "platform/content/SceneLoadOperation.h"

#include "platform/scene/World.h"

namespace skyrend {

const std::string& SceneLoadOperation::Path() const {
  static const std::string none;
  return _load ? _load->path : none;
}

Scene* SceneLoadOperation::GetScene() const {
  if (!_load || !_load->world || _load->sceneHandle < 0) return nullptr;
  // Looked up by handle on each call, so an unloaded scene gives null, not a dangling pointer.
  for (Scene* s : _load->world->LoadedScenes())
    if (s->Handle() == _load->sceneHandle) return s;
  return nullptr;
}

const ContentProblems& SceneLoadOperation::Problems() const {
  static const ContentProblems none;
  return _load ? _load->problems : none;
}

}  // namespace skyrend
