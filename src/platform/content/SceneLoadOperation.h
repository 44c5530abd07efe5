#pragma once
// A scene load that completes on a later frame: once done, the scene (or, when its content has problems, the
// problems; the scene is then not loaded).
#include <string>

#include "platform/content/AsyncOperation.h"
#include "platform/content/ContentProblems.h"

namespace skyrend {

class Scene;
class World;

struct SceneLoadState : AsyncOperationState {
  World* world = nullptr;
  std::string path;
  int sceneHandle = -1;
  ContentProblems problems;
};

class SceneLoadOperation : public AsyncOperation {
 public:
  SceneLoadOperation() = default;
  explicit SceneLoadOperation(std::shared_ptr<SceneLoadState> state)
      : AsyncOperation(state), _load(std::move(state)) {}

  const std::string& Path() const;
  // The loaded scene while it stays loaded; none before the load is done, after a failed load and after
  // unload.
  Scene* GetScene() const;
  const ContentProblems& Problems() const;

 private:
  std::shared_ptr<SceneLoadState> _load;
};

}  // namespace skyrend
