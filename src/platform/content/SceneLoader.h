#pragma once
// Loads scenes from content next to the ones already loaded, and unloads them; both complete on a later frame
// (at the start of the next frame, before anything else runs). A loaded scene's path is the content path it
// came from, the same string a SceneRef holds. A scene whose content has problems is not loaded: its problems
// are logged and reported by the operation, and the game goes on.
// Reachable as World::Service<SceneLoader>() once a Content has installed it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/content/SceneLoadOperation.h"

namespace skyrend {

class AssetCache;
class Scene;
class World;

enum class LoadSceneMode {
  Additive,  // next to the loaded scenes; the active scene stays as it is
  Single,    // replaces every loaded scene except the persistent one and becomes the active scene
};

class SceneLoader {
 public:
  SceneLoader(World& world, AssetCache& assets);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  SceneLoadOperation LoadSceneAsync(std::string path, LoadSceneMode mode = LoadSceneMode::Additive);
  // At once (start-up, tools, benchmarks): done when it returns.
  SceneLoadOperation LoadSceneNow(std::string path, LoadSceneMode mode = LoadSceneMode::Additive);
  // Destroys the scene's objects, those made in it at run time included, on a later frame.
  AsyncOperation UnloadSceneAsync(Scene& scene);

  // A scene file may name a navigation bake ("navigation": "scenes/levels/Level01.nav"). The navigation
  // system installs a loader for it; it runs while the scene is loaded, before its objects wake, and throws
  // to refuse the scene. Without a loader the bake is only checked to exist.
  using NavigationBakeLoader =
      std::function<void(Scene& scene, const std::string& bakePath, const std::string& fullPath)>;
  void SetNavigationBakeLoader(NavigationBakeLoader loader) { _navigationLoader = std::move(loader); }
  const NavigationBakeLoader& GetNavigationBakeLoader() const { return _navigationLoader; }
  // The bake a loaded scene named, or empty.
  std::string NavigationBakeOf(const Scene& scene) const;

  // After a scene's objects woke; and right before a scene's objects are destroyed.
  Event<Scene&> SceneLoaded;
  Event<Scene&> SceneUnloading;

 private:
  struct Pending {
    bool unload = false;
    std::string path;
    LoadSceneMode mode = LoadSceneMode::Additive;
    int sceneHandle = -1;
    long long frame = 0;
    std::shared_ptr<SceneLoadState> state;
  };

  void Step();
  void CompleteLoad(const Pending& p);
  void CompleteUnload(const Pending& p);
  // Listeners run through the boundary guard: one that throws is logged and the unload goes on.
  void RaiseUnloading(Scene& scene);
  void Finish(SceneLoadState& state, bool succeeded);

  World& _world;
  AssetCache& _assets;
  int _hook = 0;
  std::vector<Pending> _pending;
  NavigationBakeLoader _navigationLoader;
  std::map<int, std::string> _navigationByScene;
};

}  // namespace skyrend
