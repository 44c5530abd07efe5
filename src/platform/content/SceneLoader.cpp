/*
 * Queues scene loads and unloads and carries them out from a hook on the world's input stage, at
 * least one frame after the request. Each request shares a state object with the operation handed
 * to the caller, and every outcome passes through Finish, which marks that state done. A load
 * compiles the content, builds the objects, unloads the other scenes if asked to, and only then
 * wakes the new objects and tells listeners. LoadSceneNow takes the same path without the queue.
 */
#include "platform/content/SceneLoader.h"

#include "platform/BoundaryGuard.h"
#include "platform/Log.h"
#include "platform/content/AssetCache.h"
#include "platform/content/internal/CompiledHierarchy.h"
#include "platform/scene/World.h"

namespace skyrend {

SceneLoader::SceneLoader(World& world, AssetCache& assets) : _world(world), _assets(assets) {
  // The hook captures this, so the destructor has to remove it before the loader goes away.
  _hook = _world.AddStageHook(FrameStage::Input, [this](float) { Step(); });
}

SceneLoader::~SceneLoader() {
  _world.RemoveStageHook(FrameStage::Input, _hook);
  // Requests still queued end as failed, so a caller that holds the operation does not wait for
  // ever.
  for (auto& p : _pending) {
    p.state->problems.Add(p.path, "$", "the loader was shut down before the operation ran");
    Finish(*p.state, false);
  }
}

SceneLoadOperation SceneLoader::LoadSceneAsync(std::string path, LoadSceneMode mode) {
  auto state = std::make_shared<SceneLoadState>();
  state->world = &_world;
  state->path = path;
  _pending.push_back({false, std::move(path), mode, -1, _world.Time().frameCount, state});
  return SceneLoadOperation(state);
}

SceneLoadOperation SceneLoader::LoadSceneNow(std::string path, LoadSceneMode mode) {
  auto state = std::make_shared<SceneLoadState>();
  state->world = &_world;
  state->path = path;
  CompleteLoad({false, std::move(path), mode, -1, _world.Time().frameCount, state});
  return SceneLoadOperation(state);
}

AsyncOperation SceneLoader::UnloadSceneAsync(Scene& scene) {
  if (&scene == &_world.PersistentScene())
    throw InvalidOperationError("the persistent scene cannot be unloaded");
  auto state = std::make_shared<SceneLoadState>();
  state->world = &_world;
  state->path = scene.Path();
  // The handle is kept rather than the scene, which may be gone by the time the request runs.
  state->sceneHandle = scene.Handle();
  _pending.push_back(
      {true, scene.Path(), LoadSceneMode::Additive, scene.Handle(), _world.Time().frameCount, state});
  return SceneLoadOperation(state);
}

std::string SceneLoader::NavigationBakeOf(const Scene& scene) const {
  auto it = _navigationByScene.find(scene.Handle());
  return it == _navigationByScene.end() ? std::string() : it->second;
}

void SceneLoader::Step() {
  if (_pending.empty()) return;
  // Requests made during this step wait for the next frame, as do those made earlier in this frame.
  const long long now = _world.Time().frameCount;
  // Due requests leave the queue before any runs, because wake hooks and listeners may queue more
  // and change _pending. A request from frame 10 stays while now is 10 and runs at 11, in request
  // order.
  std::vector<Pending> due;
  for (size_t i = 0; i < _pending.size();) {
    if (_pending[i].frame < now) {
      due.push_back(std::move(_pending[i]));
      _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const Pending& p : due) {
    if (p.unload)
      CompleteUnload(p);
    else
      CompleteLoad(p);
  }
}

void SceneLoader::Finish(SceneLoadState& state, bool succeeded) {
  state.succeeded = succeeded;
  state.progress = 1;
  state.done = true;
}

void SceneLoader::CompleteLoad(const Pending& p) {
  SceneLoadState& state = *p.state;
  // Compiling comes before any change to the world, so content with problems leaves the loaded
  // scenes as they were.
  auto compiled = _assets.CompileScene(p.path, state.problems);
  if (!compiled) {
    Log::Error("scene '{}' was not loaded: its content has problems", p.path);
    state.problems.LogErrors();
    return Finish(state, false);
  }

  Scene& scene = _world.CreateScene(p.path);
  Scene& previous = _world.ActiveScene();
  // Roots built without a parent join the active scene.
  _world.SetActiveScene(scene);
  std::vector<SceneObject*> roots;
  const bool built = CallGuardedReporting(
      [&] {
        World::BuildScope build(_world);
        compiled->BuildRoots(_world, nullptr, roots);
        // The bake is checked against the scene's geometry, so the objects must exist (they have not woken).
        if (!compiled->navigation.empty() && _navigationLoader)
          _navigationLoader(scene, compiled->navigation, _assets.Files().FullPath(compiled->navigation));
      },
      [&](std::string_view what) {
        state.problems.Add(p.path, "$", "the scene could not be built: " + std::string(what));
      });
  if (!built) {
    // The half-built scene must not stay active while it is unloaded.
    _world.SetActiveScene(previous);
    _world.UnloadSceneNow(scene);
    Log::Error("scene '{}' was not loaded", p.path);
    state.problems.LogErrors();
    return Finish(state, false);
  }
  // The other scenes go only once the new one is built, so a failed Single load keeps them.
  if (p.mode == LoadSceneMode::Single) {
    for (Scene* other : _world.LoadedScenes())
      if (other != &scene) {
        RaiseUnloading(*other);
        _navigationByScene.erase(other->Handle());
        _world.UnloadSceneNow(*other);
      }
  } else {
    _world.SetActiveScene(previous);
  }
  if (!compiled->navigation.empty()) _navigationByScene[scene.Handle()] = compiled->navigation;
  state.sceneHandle = scene.Handle();

  // A hook may destroy a root that has not woken yet.
  std::vector<Handle<SceneObject>> toWake(roots.begin(), roots.end());
  for (auto& root : toWake)
    if (SceneObject* o = root.Get()) _world.WakeHierarchy(*o);
  // Marked done before the event, so a listener that looks at the operation sees it finished.
  Finish(state, true);
  CallGuarded({"scene loaded listener", {}, scene.Name()}, [&] { SceneLoaded.Raise(scene); });
}

void SceneLoader::RaiseUnloading(Scene& scene) {
  CallGuarded({"scene unloading listener", {}, scene.Name()}, [&] { SceneUnloading.Raise(scene); });
}

void SceneLoader::CompleteUnload(const Pending& p) {
  SceneLoadState& state = *p.state;
  Scene* scene = nullptr;
  // Looks the scene up again: of two unloads queued for one scene, the second finds nothing and
  // fails with a problem.
  for (Scene* s : _world.LoadedScenes())
    if (s->Handle() == p.sceneHandle) scene = s;
  if (!scene) {
    state.problems.Add(p.path, "$", "the scene was not loaded any more");
    return Finish(state, false);
  }
  // Listeners run first, while the objects still exist and NavigationBakeOf still answers for the
  // scene.
  RaiseUnloading(*scene);
  _navigationByScene.erase(scene->Handle());
  _world.UnloadSceneNow(*scene);
  Finish(state, true);
}

}  // namespace skyrend
