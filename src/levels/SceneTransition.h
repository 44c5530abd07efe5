#pragma once
// Loads a scene next to the loaded ones behind a full-screen fade. The load routine, step by step: fade in
// (the fade image swallows input meanwhile); switch off the main camera and, when the current scene is to
// go, every root of it but this object; load the new scene; hand it to onLoaded while the screen is still
// black; fade out; make the new scene active; unload the old one. A load that fails brings the old scene
// and camera back and fades out, so the game goes on where it was.
#include <functional>
#include <string>
#include <vector>

#include "platform/content/SceneRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Image;
class Scene;
class SceneObject;

class SceneTransition final : public Behaviour {
 public:
  static constexpr float FadeSeconds = 0.5f;
  SKYREND_COMPONENT_NAME(SceneTransition)

  using LoadedCallback = std::function<void(Scene& scene, const std::vector<SceneObject*>& roots)>;
  using FailedCallback = std::function<void(const std::string& path)>;

  void Load(const SceneRef& scene, bool unloadCurrent, LoadedCallback onLoaded = {},
            FailedCallback onFailed = {});
  void Load(const std::string& path, bool unloadCurrent, LoadedCallback onLoaded = {},
            FailedCallback onFailed = {});
  RoutineHandle LoadAsync(const SceneRef& scene, bool unloadCurrent, LoadedCallback onLoaded = {},
                          FailedCallback onFailed = {});
  RoutineHandle LoadAsync(const std::string& path, bool unloadCurrent, LoadedCallback onLoaded = {},
                          FailedCallback onFailed = {});
  void ReloadCurrent(bool unloadCurrent, LoadedCallback onLoaded = {});
  RoutineHandle ReloadCurrentAsync(bool unloadCurrent, LoadedCallback onLoaded = {});

  // Load routines under way.
  int LoadsRunning() const { return _loadsRunning; }

  static void Describe(TypeBuilder<SceneTransition>& type);

 private:
  Routine LoadRoutine(std::string path, bool unloadCurrent, LoadedCallback onLoaded, FailedCallback onFailed);
  void SwallowInput(bool swallow);

  Handle<Image> _fadeImage;

  int _loadsRunning = 0;
};

}  // namespace skyrend
