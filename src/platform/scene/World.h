#pragma once
// The engine world: scenes and their objects, the frame loop, clocks, routines, delayed calls, deferred
// destruction, the engine systems it owns (physics, navigation, rendering...) and the host's services.
//
// One frame, in order:
//   Input; due physics steps (each: PhysicsSync, OnPhysicsStep, PhysicsSimulate, PhysicsContacts, routines
//   waiting for a physics step); OnFrame; routines, delayed calls, Tweens; Animation, Navigation;
//   OnAfterFrame; Constraints, Camera; Particles; deferred destruction; Render.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Errors.h"
#include "platform/Event.h"
#include "platform/ReadableTypeName.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/BehaviourDispatcher.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/ObjectRegistry.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {

enum class FrameStage {
  Input,
  PhysicsSync,
  PhysicsSimulate,
  PhysicsContacts,
  Tweens,
  Animation,
  Navigation,
  Constraints,
  Camera,
  Particles,
  Render,
  Count
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ObjectRegistry& Registry() { return _registry; }
  GameTime& Time() { return _time; }
  const GameTime& Time() const { return _time; }
  RoutineScheduler& Routines() { return _routines; }
  // Stepped with game time after the routines; tweens targeting an object or component die with it.
  TweenManager& Tweens() { return _tweens; }

  // --- frame loop ---
  // Runs one frame of `realDeltaTime` seconds of real time (game time advances by it times the time scale).
  void Frame(float realDeltaTime);
  using StageHook = std::function<void(float dt)>;
  // Engine systems plug in at their fixed points of the frame; hooks of a stage run in the order added.
  int AddStageHook(FrameStage stage, StageHook hook);
  void RemoveStageHook(FrameStage stage, int id);

  // A paused simulation: frames still take input (the UI answers pointers and keys at the Input stage) and
  // draw (the Render stage), but game time stands still and nothing else of the frame runs: no physics, no
  // behaviour hooks, routines, delayed calls, tweens, animation, navigation, cameras, particles or deferred
  // destruction. Real time goes on. The pause menu of a game is what sets it.
  void SetSimulationPaused(bool paused) { _simulationPaused = paused; }
  bool SimulationPaused() const { return _simulationPaused; }
  // Asked for by the game (a Quit button): the host ends the run after this frame, as when the window closes.
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // --- application moments raised by the host (window focus, the headless input script, shutdown) ---
  // Every live behaviour hears them, also one that has not had its first frame; OnStart is not run for it.
  void RaiseApplicationPause(bool paused);
  void RaiseApplicationQuit();

  // --- scenes ---
  Scene& CreateScene(std::string path);
  Scene& ActiveScene() { return *_activeScene; }
  void SetActiveScene(Scene& scene);
  // Loaded scenes in load order, the persistent one excluded.
  std::vector<Scene*> LoadedScenes() const;
  Scene& PersistentScene() { return *_persistentScene; }
  Scene* FindSceneByPath(std::string_view path) const;
  // Objects marked so move (as roots) into the persistent scene and survive scene unloads.
  void MarkPersistent(SceneObject& object);
  // Destroys every object of the scene (at once, with the usual hooks) and forgets the scene.
  void UnloadSceneNow(Scene& scene);

  // --- objects ---
  // Makes an object (under `parent`, or as a root of `scene`) and returns it; hooks of components added to
  // it run inside AddComponent. Without a scene, a root joins the scene whose objects are waking (so the
  // helpers a behaviour makes in OnCreate die with its scene), else the active scene.
  // Throws ArgumentError("scene") when `parent` belongs to another scene.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Builds a template's hierarchy, places it, then wakes it: OnCreate/OnEnable run before this returns.
  SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);

  // Takes effect at the end of the frame.
  void Destroy(SceneObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // Immediate destruction (scene unload, shutdown, tools).
  void DestroyNow(SceneObject& object);

  // Building a hierarchy without waking it (content loading, templates); wake with WakeHierarchy.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : _w(w) { ++_w._buildDepth; }
    ~BuildScope() { --_w._buildDepth; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& _w;
  };
  bool IsBuilding() const { return _buildDepth > 0; }
  void WakeHierarchy(SceneObject& root);
  // The scene whose objects are waking right now (their OnCreate/OnEnable run), or null.
  Scene* WakingScene() const { return _wakingScene; }

  // In creation order of the objects, then component order on each object.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : _objects)
      if (o && !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy())) {
        for (auto& c : o->Components())
          if (c->IsCreated() || includeInactive)
            if (auto* t = dynamic_cast<T*>(c.get()))
              if (includeInactive || c->Enabled()) out.push_back(t);
      }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  SceneObject* FindObjectByName(std::string_view name) const;
  int ObjectCount() const;
  // Moves on whenever an object or a component is made or freed. While it stays the same, the components
  // FindObjectsOfType walks over are the same ones in the same order (only their active, enabled and created
  // states may have changed), so a caller may keep what a search found and filter it again.
  std::uint64_t ContentsVersion() const { return _contentsVersion; }

  // --- host services (stores, clocks, the random source, the content folder); not owned ---
  // Only what the host (or a Content) sets is here: engine systems are a table of their own, below.
  template <class T>
  void SetService(T* service) {
    for (auto& entry : _services)
      if (entry.type == std::type_index(typeid(T))) {
        entry.ptr = service;
        return;
      }
    _services.push_back({std::type_index(typeid(T)), service, nullptr});
  }
  // Null when the host set none: for code that can work without it. An engine system asked for here is a
  // slip that would read as "absent", so it is an InvalidOperationError naming the accessor to use.
  template <class T>
  T* Service() const {
    T* service = static_cast<T*>(Find(_services, typeid(T)));
    if (!service && Find(_systems, typeid(T)))
      throw InvalidOperationError(ReadableTypeName(typeid(T)) +
                                  " is an engine system: ask for it with System or FindSystem");
    return service;
  }
  template <class T>
  T& RequireService() const {
    if (T* s = Service<T>()) return *s;
    throw InvalidOperationError("engine service missing: " + ReadableTypeName(typeid(T)));
  }

  // --- engine systems (physics, navigation, animation...), owned by the world ---
  // Only InstallEngineSystems (src/platform/engine/) makes them; asking for one the world was never given is
  // a MissingSystemError naming it, never a silent new system.
  template <class T>
  T& System() const {
    if (T* s = FindSystem<T>()) return *s;
    throw MissingSystemError(ReadableTypeName(typeid(T)));
  }
  // Null when the world has none: for a component that also lives in worlds without that system.
  template <class T>
  T* FindSystem() const {
    return static_cast<T*>(Find(_systems, typeid(T)));
  }
  // Makes an engine system, constructed with the World (and any further arguments); systems are destroyed in
  // the reverse order, after every object. Making one the world already has is an error.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    if (FindSystem<T>())
      throw InvalidOperationError("engine system made twice: " + ReadableTypeName(typeid(T)));
    auto owned = std::make_shared<T>(*this, std::forward<Args>(args)...);
    T& ref = *owned;
    _ownedSystems.push_back(owned);
    _systems.push_back({std::type_index(typeid(T)), &ref, &ref});
    return ref;
  }
  // Makes a system also reachable as an interface it implements, so a folder below the system's own can
  // reach it without knowing it (FindSystem<I>()). It goes with the system.
  template <class I, class T>
  void AddSystemInterface(T& system) {
    if (FindSystem<I>())
      throw InvalidOperationError("engine system interface given twice: " + ReadableTypeName(typeid(I)));
    _systems.push_back({std::type_index(typeid(I)), static_cast<I*>(&system), &system});
  }

  // Tracked objects whose pose or layer changed since the last call, each once, in the order they changed.
  void TakeTrackedChanges(std::vector<SceneObject*>& out);

  // Raised right before an object or component is freed (systems drop what they hold for it).
  Event<Object&> ObjectDestroying;

  // --- delayed calls ---
  void Invoke(Behaviour& behaviour, std::string_view operation, float delaySeconds);
  void CancelInvoke(Behaviour& behaviour, std::string_view operation);
  bool IsInvoking(const Behaviour& behaviour, std::string_view operation) const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Behaviour;

  // A list for one walk over an object tree. Hooks run during a walk may start another (a destroyed
  // object's OnDestroy instantiating one), so each walk takes its own list, kept for the next walk at that
  // depth: waking and destroying trees does not allocate once the lists have grown.
  struct TreeScratch {
    explicit TreeScratch(World& w);
    ~TreeScratch();
    TreeScratch(const TreeScratch&) = delete;
    TreeScratch& operator=(const TreeScratch&) = delete;
    World& world;
    std::vector<SceneObject*>& tree;
  };
  std::vector<SceneObject*>& AcquireTreeList();

  void RunStage(FrameStage stage, float dt);
  void RunPhysicsSteps();
  void RunInvokes();
  void ProcessDestroyQueue();
  void DestroyObjectTree(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void RetireComponent(Component& component);
  void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene);
  void CompactObjects();
  void OnObjectDeactivated(SceneObject& object);

  // Destroyed last: handles held anywhere keep resolving to none until then.
  ObjectRegistry _registry;
  GameTime _time;
  bool _simulationPaused = false;
  bool _quitRequested = false;
  RoutineScheduler _routines{_time, _registry};
  TweenManager _tweens;
  BehaviourDispatcher _dispatcher{_time, _tweens};
  double _physicsAccumulator = 0;

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _persistentScene = nullptr;
  int _nextSceneHandle = 1;

  std::vector<std::unique_ptr<SceneObject>> _objects;  // creation order; null where one was freed
  int _objectHoles = 0;
  std::uint64_t _contentsVersion = 0;
  Scene* _wakingScene = nullptr;
  std::vector<ObjectId> _destroyQueue;
  std::vector<std::unique_ptr<std::vector<SceneObject*>>> _treeLists;
  std::size_t _treeListsInUse = 0;
  std::vector<ObjectId> _trackedChanges;
  struct DelayedDestroy {
    ObjectId id;
    double dueTime;
  };
  std::vector<DelayedDestroy> _delayedDestroys;

  struct InvokeEntry {
    Handle<Behaviour> behaviour;
    std::string operation;
    double dueTime;
    bool live;
  };
  std::vector<InvokeEntry> _invokes;

  struct StageEntry {
    int id;
    StageHook hook;
  };
  std::array<std::vector<StageEntry>, static_cast<size_t>(FrameStage::Count)> _stageHooks;
  int _nextHookId = 1;

  struct TableEntry {
    std::type_index type;
    void* ptr;
    const void* system;  // the owned system behind a system entry
  };
  static void* Find(const std::vector<TableEntry>& table, const std::type_info& type) {
    for (const TableEntry& entry : table)
      if (entry.type == std::type_index(type)) return entry.ptr;
    return nullptr;
  }
  std::vector<TableEntry> _services;
  std::vector<TableEntry> _systems;
  // Outlive every object: freed after the destructor's body, last made first.
  std::vector<std::shared_ptr<void>> _ownedSystems;
  long long _nextCreationSeq = 1;
  int _buildDepth = 0;
  bool _shuttingDown = false;
};

}  // namespace skyrend
