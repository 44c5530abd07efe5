/*
 * Runs a scene change as a coroutine spread over many frames. The Load and ReloadCurrent variants
 * end up in the LoadAsync that takes a path, which starts LoadRoutine; the plain ones drop the
 * routine's handle and the Async ones return it. Between waits, objects and scenes can disappear,
 * so the routine keeps handles and scene numbers and looks things up again afterwards.
 */
#include "levels/SceneTransition.h"

#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/WaitForTween.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {

namespace {
// Keeps the count of running loads right however the routine ends (its owner may go mid-load).
class LoadCount {
 public:
  explicit LoadCount(int& count) : _count(count) { ++_count; }
  ~LoadCount() { --_count; }
  // A copy would lower the counter a second time for a single increment.
  LoadCount(const LoadCount&) = delete;
  LoadCount& operator=(const LoadCount&) = delete;

 private:
  int& _count;
};
}  // namespace

void SceneTransition::Load(const SceneRef& scene, bool unloadCurrent, LoadedCallback onLoaded,
                           FailedCallback onFailed) {
  LoadAsync(scene.Path(), unloadCurrent, std::move(onLoaded), std::move(onFailed));
}

void SceneTransition::Load(const std::string& path, bool unloadCurrent, LoadedCallback onLoaded,
                           FailedCallback onFailed) {
  LoadAsync(path, unloadCurrent, std::move(onLoaded), std::move(onFailed));
}

RoutineHandle SceneTransition::LoadAsync(const SceneRef& scene, bool unloadCurrent, LoadedCallback onLoaded,
                                         FailedCallback onFailed) {
  return LoadAsync(scene.Path(), unloadCurrent, std::move(onLoaded), std::move(onFailed));
}

RoutineHandle SceneTransition::LoadAsync(const std::string& path, bool unloadCurrent, LoadedCallback onLoaded,
                                         FailedCallback onFailed) {
  // LoadRoutine takes its path by value, because the coroutine goes on after this call returns and
  // a reference to the caller's string could dangle.
  return StartRoutine(LoadRoutine(path, unloadCurrent, std::move(onLoaded), std::move(onFailed)));
}

void SceneTransition::ReloadCurrent(bool unloadCurrent, LoadedCallback onLoaded) {
  ReloadCurrentAsync(unloadCurrent, std::move(onLoaded));
}

RoutineHandle SceneTransition::ReloadCurrentAsync(bool unloadCurrent, LoadedCallback onLoaded) {
  // No failure callback is passed, so a failed reload just restores the scene and logs.
  return LoadAsync(GetWorld().ActiveScene().Path(), unloadCurrent, std::move(onLoaded));
}

void SceneTransition::SwallowInput(bool swallow) {
  if (Image* image = _fadeImage.Get()) {
    image->SetRaycastTarget(swallow);
    image->SetMaskable(swallow);
  }
}

Routine SceneTransition::LoadRoutine(std::string path, bool unloadCurrent, LoadedCallback onLoaded,
                                     FailedCallback onFailed) {
  LoadCount running(_loadsRunning);
  World& world = GetWorld();

  SwallowInput(true);
  if (Image* image = _fadeImage.Get())
    co_await WaitForTween(UiTweens::Fade(*image, 1.0f, FadeSeconds).SetEase(Ease::OutQuad).Handle());
  else
    co_await WaitForNextFrame{};

  Handle<SceneObject> camera;
  if (Camera* main = Camera::Main(world)) {
    camera = &main->Owner();
    main->Owner().SetActive(false);
  }
  Scene& current = world.ActiveScene();
  // Kept as a number because the scene may be gone by the time it is to be unloaded; the loaded
  // scenes are searched for it then.
  const int currentHandle = current.Handle();
  // The scene this object lives in cannot go: the routine would end with it, halfway.
  if (&current == Owner().GetScene() || &current == &world.PersistentScene()) unloadCurrent = false;
  std::vector<Handle<SceneObject>> hidden;
  if (unloadCurrent)
    for (SceneObject* root : current.RootObjects())
      if (root != &Owner() && root->ActiveSelf()) {
        // Roots that were already inactive are not listed, so a failed load switches back on just
        // what was switched off here.
        hidden.emplace_back(root);
        root->SetActive(false);
      }
  co_await WaitForNextFrame{};

  SceneLoader& loader = world.RequireService<SceneLoader>();
  SceneLoadOperation load = loader.LoadSceneAsync(path);
  while (!load.IsDone()) co_await WaitForNextFrame{};

  Scene* loaded = load.GetScene();
  if (!loaded) {
    // The problems were logged by the loader; the old scene comes back as it was.
    for (auto& root : hidden)
      if (SceneObject* o = root.Get()) o->SetActive(true);
    if (SceneObject* o = camera.Get()) o->SetActive(true);
    if (Image* image = _fadeImage.Get())
      co_await WaitForTween(UiTweens::Fade(*image, 0.0f, FadeSeconds).SetEase(Ease::InQuad).Handle());
    SwallowInput(false);
    // Called last because the callback may start another load, as LevelsMenu does. Freeing the
    // input after it could undo the new load's hold on the fade image.
    if (onFailed) onFailed(path);
    co_return;
  }
  // This list is taken before the callback runs, so it may hold roots the callback has since
  // destroyed; it is not used again afterwards.
  const std::vector<SceneObject*> roots = loaded->RootObjects();
  if (onLoaded) {
    try {
      onLoaded(*loaded, roots);
    } catch (const std::exception& e) {
      // The screen must not stay black over a scene that could not be wired.
      Log::Error("scene '{}' was loaded but could not be started: {}", path, e.what());
    }
  }

  if (Image* image = _fadeImage.Get())
    co_await WaitForTween(UiTweens::Fade(*image, 0.0f, FadeSeconds).SetEase(Ease::InQuad).Handle());
  else
    co_await WaitForNextFrame{};

  SwallowInput(false);
  // The scene is asked for again because frames have passed during the fade; -1 stands for no
  // scene.
  const int loadedHandle = load.GetScene() ? load.GetScene()->Handle() : -1;
  for (Scene* scene : world.LoadedScenes())
    if (scene->Handle() == loadedHandle) world.SetActiveScene(*scene);

  if (unloadCurrent)
    for (Scene* scene : world.LoadedScenes())
      if (scene->Handle() == currentHandle) {
        // The new scene has been made active by now, so the old one is no longer needed as the
        // active scene. The break matters: unloading may change the list this loop walks through.
        co_await loader.UnloadSceneAsync(*scene);
        break;
      }
}

void SceneTransition::Describe(TypeBuilder<SceneTransition>& type) {
  type.Field("_fadeImage", &SceneTransition::_fadeImage);
}

}  // namespace skyrend
