/*
 * Owns the scenes, objects and systems of a world and advances them frame by frame. Frame runs
 * input, fixed physics steps, behaviour hooks, routines, delayed calls, tweens and the engine
 * stages in a set order, then empties the destroy queue just before rendering. Objects enter
 * through CreateObject or Instantiate, both of which place them by way of a parent or a scene.
 * Destroy only queues an id, while DestroyNow acts at once; either way an object ends in
 * DestroyObjectTree. Freed objects leave holes in _objects until CompactObjects closes them.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"
#include "platform/BoundaryGuard.h"
#include "platform/Log.h"

namespace skyrend {

World::World() {
  _tweens.SetActingResolver(&Component::TweenOwnerOf);
  // The persistent scene is made first, with handle 0. It is kept out of LoadedScenes and
  // FindSceneByPath, and can be neither active nor unloaded.
  _scenes.push_back(std::make_unique<Scene>(0, "DontDestroyOnLoad"));
  _persistentScene = _scenes.back().get();
  _activeScene = &CreateScene("Untitled");
}

World::~World() {
  _shuttingDown = true;
  // Objects die with the usual hooks, children with their roots; then the scenes.
  while (!_objects.empty()) {
    if (!_objects.back()) {  // freed ones leave holes; dropping them keeps the search for a root short
      _objects.pop_back();
      continue;
    }
    // The newest root goes first. Destroying it also empties the slots of its children, so the
    // search starts over each time.
    SceneObject* root = nullptr;
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
      if (*it && !(*it)->Parent()) {
        root = it->get();
        break;
      }
    if (!root) break;
    DestroyObjectTree(*root);
  }
  _objects.clear();
  // A system may still reach one made before it while it goes, but none reaches one already gone.
  while (!_ownedSystems.empty()) {
    const void* going = _ownedSystems.back().get();
    // The table entry goes before the system itself, so a lookup made during its destructor no
    // longer finds it.
    std::erase_if(_systems, [going](const TableEntry& e) { return e.system == going; });
    _ownedSystems.pop_back();
  }
}

namespace {
const char* StageName(FrameStage stage) {
  switch (stage) {
    case FrameStage::Input:
      return "input";
    case FrameStage::PhysicsSync:
      return "physics sync";
    case FrameStage::PhysicsSimulate:
      return "physics simulate";
    case FrameStage::PhysicsContacts:
      return "physics contacts";
    case FrameStage::Tweens:
      return "tweens";
    case FrameStage::Animation:
      return "animation";
    case FrameStage::Navigation:
      return "navigation";
    case FrameStage::Constraints:
      return "constraints";
    case FrameStage::Camera:
      return "camera";
    case FrameStage::Particles:
      return "particles";
    case FrameStage::Render:
      return "render";
    // Count names no stage, so it gets the same generic label as a value outside the enum.
    case FrameStage::Count:
      break;
  }
  return "stage";
}
}  // namespace

// --- frame loop ------------------------------------------------------------------------------------------

int World::AddStageHook(FrameStage stage, StageHook hook) {
  // Ids come from one counter for the stages together, but removal searches just the stage it is
  // given, so a caller has to keep both.
  int id = _nextHookId++;
  _stageHooks[static_cast<size_t>(stage)].push_back({id, std::move(hook)});
  return id;
}

void World::RemoveStageHook(FrameStage stage, int id) {
  auto& list = _stageHooks[static_cast<size_t>(stage)];
  list.erase(std::remove_if(list.begin(), list.end(), [id](const StageEntry& e) { return e.id == id; }),
             list.end());
}

void World::RunStage(FrameStage stage, float dt) {
  auto& list = _stageHooks[static_cast<size_t>(stage)];
  for (size_t i = 0; i < list.size(); ++i)
    CallGuarded(BoundarySite{"engine stage", {}, StageName(stage)}, [&] { list[i].hook(dt); });
}

void World::Frame(float realDeltaTime) {
  // A negative, infinite or NaN delta counts as 0: the frame still runs, but no clock moves.
  if (realDeltaTime < 0 || !std::isfinite(realDeltaTime)) realDeltaTime = 0;
  _time.frameCount++;
  _time.unscaledDeltaTime = realDeltaTime;
  _time.unscaledTime += realDeltaTime;
  // While paused, the scaled clock stands still and unscaledTime goes on. Only the input and
  // render stages run, so queued destruction waits for the next unpaused frame.
  if (_simulationPaused) {
    _time.frameDeltaTime = 0;
    _time.deltaTime = 0;
    RunStage(FrameStage::Input, 0);
    RunStage(FrameStage::Render, _time.unscaledDeltaTime);
    return;
  }
  // With a timeScale of 0.5, a real 0.016 s frame advances the scaled clock by 0.008 s.
  _time.frameDeltaTime = realDeltaTime * _time.timeScale;
  _time.deltaTime = _time.frameDeltaTime;
  _time.time += _time.frameDeltaTime;

  RunStage(FrameStage::Input, _time.deltaTime);
  RunPhysicsSteps();

  _dispatcher.Dispatch(BehaviourDispatcher::Hook::Frame, _time.deltaTime);
  _routines.StepFrame();
  RunInvokes();
  _tweens.Update(_time.deltaTime);
  RunStage(FrameStage::Tweens, _time.deltaTime);
  RunStage(FrameStage::Animation, _time.deltaTime);
  RunStage(FrameStage::Navigation, _time.deltaTime);
  _dispatcher.Dispatch(BehaviourDispatcher::Hook::AfterFrame, _time.deltaTime);
  RunStage(FrameStage::Constraints, _time.deltaTime);
  RunStage(FrameStage::Camera, _time.deltaTime);
  RunStage(FrameStage::Particles, _time.deltaTime);
  // Comes after the last behaviour hook and before rendering, so what was destroyed during this
  // frame is no longer there to draw.
  ProcessDestroyQueue();
  RunStage(FrameStage::Render, _time.unscaledDeltaTime);
}

// Turns variable frame time into whole fixed steps and carries the remainder over. With a step of
// 0.02, a 0.05 s frame runs two steps and leaves 0.01; another such frame makes 0.06 and runs
// three, if the per-frame maximum allows.
void World::RunPhysicsSteps() {
  const double step = _time.fixedDeltaTime;
  if (step <= 0) return;
  _physicsAccumulator += _time.frameDeltaTime;
  int steps = 0;
  // A tiny tolerance keeps 0.02 s frames from skipping a step to rounding.
  while (_physicsAccumulator + 1e-9 >= step && steps < _time.maxPhysicsStepsPerFrame) {
    _physicsAccumulator -= step;
    ++steps;
    _time.inPhysicsStep = true;
    // Inside a step, deltaTime reads as the fixed step, so hooks and routines can use the same
    // field in both loops.
    _time.deltaTime = _time.fixedDeltaTime;
    _time.fixedTime += step;
    RunStage(FrameStage::PhysicsSync, _time.fixedDeltaTime);
    _dispatcher.Dispatch(BehaviourDispatcher::Hook::PhysicsStep, _time.fixedDeltaTime);
    RunStage(FrameStage::PhysicsSimulate, _time.fixedDeltaTime);
    RunStage(FrameStage::PhysicsContacts, _time.fixedDeltaTime);
    _routines.StepPhysics();
    _time.inPhysicsStep = false;
  }
  // A long frame catches up at most the bounded number of steps; the rest of the debt is dropped.
  if (steps == _time.maxPhysicsStepsPerFrame && _physicsAccumulator > step) _physicsAccumulator = 0;
  // Restores the frame's delta for the per-frame hooks that follow.
  _time.deltaTime = _time.frameDeltaTime;
}

void World::RaiseApplicationPause(bool paused) {
  _dispatcher.ForEachLive(
      [&](Behaviour& b) { b.RunGuarded("OnApplicationPause", [&] { b.OnApplicationPause(paused); }); });
}

void World::RaiseApplicationQuit() {
  _dispatcher.ForEachLive(
      [&](Behaviour& b) { b.RunGuarded("OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
}

// --- scenes ----------------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string path) {
  _scenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::move(path)));
  return *_scenes.back();
}

void World::SetActiveScene(Scene& scene) {
  if (&scene == _persistentScene)
    throw InvalidOperationError("the persistent scene cannot be the active scene");
  _activeScene = &scene;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : _scenes)
    if (s.get() != _persistentScene && s->IsLoaded()) out.push_back(s.get());
  return out;
}

Scene* World::FindSceneByPath(std::string_view path) const {
  for (auto& s : _scenes)
    if (s.get() != _persistentScene && s->Path() == path) return s.get();
  return nullptr;
}

// Moves the whole tree, even when called on a child, because an object must share its root's
// scene.
void World::MarkPersistent(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (root->_scene == _persistentScene) return;
  if (root->_scene) root->_scene->RemoveRoot(root);
  std::vector<SceneObject*> tree;
  root->CollectDepthFirst(tree);
  for (auto* o : tree) o->_scene = _persistentScene;
  _persistentScene->AddRoot(root);
}

void World::UnloadSceneNow(Scene& scene) {
  if (&scene == _persistentScene) throw InvalidOperationError("the persistent scene cannot be unloaded");
  // Cleared before any object dies, so destroy hooks that ask for LoadedScenes no longer see this
  // one.
  scene._loaded = false;
  while (!scene._roots.empty()) DestroyObjectTree(*scene._roots.back());
  // Objects made at run time in the scene but never rooted there are gone with their roots above.
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; });
  // The replacement is the oldest other scene that is not persistent. If there is none, a new one
  // is made only after the erase, since adding to _scenes earlier could invalidate the iterator.
  if (_activeScene == &scene) {
    _activeScene = nullptr;
    for (auto& s : _scenes)
      if (s.get() != &scene && s.get() != _persistentScene) {
        _activeScene = s.get();
        break;
      }
  }
  if (it != _scenes.end()) _scenes.erase(it);
  if (!_activeScene) _activeScene = &CreateScene("Untitled");
}

// --- objects ---------------------------------------------------------------------------------------------

void World::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
  SceneObject& o = *object;
  // Compacts once there are more than 16 holes and they fill over half the list: 21 holes in 40
  // slots do, 17 in 34 do not. This must come before the new object's slot index is taken.
  if (_objectHoles > 16 && _objectHoles * 2 > static_cast<int>(_objects.size())) CompactObjects();
  _registry.Register(o);
  ++_contentsVersion;
  o._worldSlot = _objects.size();
  _objects.push_back(std::move(object));
  if (parent) {
    o._scene = parent->_scene;
    o._parent = parent;
    parent->_children.push_back(&o);
  } else {
    // A root goes to the scene asked for, else to the scene of the hierarchy being woken, else to
    // the active one. A child takes its parent's scene instead.
    o._scene = scene ? scene : _wakingScene ? _wakingScene : _activeScene;
    o._scene->AddRoot(&o);
  }
  o._activeInHierarchy = o._activeSelf && (!parent || parent->_activeInHierarchy);
}

// Slides the live objects down without changing their order, and updates each _worldSlot, which
// DestroyObjectTree uses to find the owning pointer.
void World::CompactObjects() {
  if (_objectHoles == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < _objects.size(); ++i) {
    if (!_objects[i]) continue;
    _objects[i]->_worldSlot = kept;
    if (kept != i) _objects[kept] = std::move(_objects[i]);
    ++kept;
  }
  _objects.resize(kept);
  _objectHoles = 0;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
  if (parent && scene && parent->_scene != scene)
    throw ArgumentError("scene", "the parent '" + parent->Name() + "' belongs to another scene");
  // Both checks come before the object is made, so a rejected call leaves the world unchanged.
  if (scene && !std::any_of(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; }))
    throw ArgumentError("scene", "the scene is not loaded");
  auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject& o = *object;
  Adopt(std::move(object), parent, scene);
  return o;
}

World::TreeScratch::TreeScratch(World& w) : world(w), tree(w.AcquireTreeList()) {}
World::TreeScratch::~TreeScratch() {
  --world._treeListsInUse;
}

// Lends out lists as a stack, because a hook run while one tree is walked may wake or destroy
// another. Each list sits behind a unique_ptr, so references to those already lent stay valid when
// _treeLists grows. TreeScratch returns them in reverse order by its scope.
std::vector<SceneObject*>& World::AcquireTreeList() {
  if (_treeListsInUse == _treeLists.size())
    _treeLists.push_back(std::make_unique<std::vector<SceneObject*>>());
  std::vector<SceneObject*>& list = *_treeLists[_treeListsInUse++];
  list.clear();
  return list;
}

void World::WakeHierarchy(SceneObject& root) {
  // Inside an enclosing build this does nothing; the hooks wait for the wake that follows the
  // outermost build.
  if (IsBuilding()) return;
  // While hooks run, new roots default to this hierarchy's scene. The previous value is put back
  // at the end, so a nested Instantiate does not disturb the outer one.
  struct WakingScope {
    Scene*& slot;
    Scene* previous;
    ~WakingScope() { slot = previous; }
  } waking{_wakingScene, std::exchange(_wakingScene, root._scene)};
  TreeScratch scratch(*this);
  std::vector<SceneObject*>& tree = scratch.tree;
  root.CollectDepthFirst(tree);
  // Active-in-hierarchy was computed while building; now every component gets its hooks in tree order.
  for (SceneObject* o : tree)
    o->_activeInHierarchy = o->_activeSelf && (!o->_parent || o->_parent->_activeInHierarchy);
  for (SceneObject* o : tree) {
    // An object that an earlier hook both marked for destruction and left inactive is skipped; one
    // marked but still active gets its hooks.
    if (o->IsDestroyRequested() && !o->_activeInHierarchy) continue;
    // The size is read again each time, so components that a hook adds to this object are reached
    // too.
    for (size_t i = 0; i < o->_components.size(); ++i) o->_components[i]->RefreshLifecycle();
  }
}

SceneObject& World::Instantiate(const Template& t, SceneObject* parent) {
  SceneObject* root;
  {
    // The scope must close before WakeHierarchy, which returns at once while a build is going on.
    BuildScope scope(*this);
    root = &t.Build(*this, parent);
  }
  WakeHierarchy(*root);
  return *root;
}

SceneObject& World::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
  SceneObject* root;
  {
    BuildScope scope(*this);
    root = &t.Build(*this, parent);
    // Posed before waking, so the first hooks already see the final position and rotation.
    root->SetPositionAndRotation(position, rotation);
  }
  WakeHierarchy(*root);
  return *root;
}

void World::Destroy(SceneObject* object, float delaySeconds) {
  if (!object || object->IsDestroyRequested()) return;
  if (delaySeconds > 0) {
    // The object is not marked yet, so an immediate Destroy can still overtake this one. The due
    // time is on the scaled clock, which stops during a pause.
    _delayedDestroys.push_back({object->Id(), _time.time + delaySeconds});
    return;
  }
  object->_destroyRequested = true;
  // Queues the id, not the pointer, since DestroyNow or a parent's destruction may free the object
  // before the queue is processed.
  _destroyQueue.push_back(object->Id());
}

void World::Destroy(Component* component) {
  if (!component || component->IsDestroyRequested()) return;
  component->_destroyRequested = true;
  _destroyQueue.push_back(component->Id());
}

void World::DestroyNow(SceneObject& object) {
  DestroyObjectTree(object);
}

void World::ProcessDestroyQueue() {
  // Delayed entries come first, so one that falls due now is queued and freed in this same pass.
  // The index stays put after an erase because the next entry has moved into its place.
  for (size_t i = 0; i < _delayedDestroys.size();) {
    if (_time.time >= _delayedDestroys[i].dueTime) {
      if (auto* o = dynamic_cast<SceneObject*>(_registry.Find(_delayedDestroys[i].id))) Destroy(o);
      _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Hooks run here may queue further destruction; it is handled in the same pass.
  for (size_t i = 0; i < _destroyQueue.size(); ++i) {
    Object* target = _registry.Find(_destroyQueue[i]);
    if (!target) continue;
    if (auto* o = dynamic_cast<SceneObject*>(target))
      DestroyObjectTree(*o);
    else if (auto* c = dynamic_cast<Component*>(target))
      DestroyComponentNow(*c);
  }
  _destroyQueue.clear();
  CompactObjects();
}

void World::OnObjectDeactivated(SceneObject& object) {
  _routines.StopOwnedByObject(object.Id());
}

// OnDestroy and the end of everything the component started; the caller frees it.
void World::RetireComponent(Component& c) {
  // Set before OnDestroy, so a hook that leads back to this component does not retire it twice.
  c._destroyed = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    _routines.StopOwnedByBehaviour(b->Id());
    // Entries are only marked dead, because RunInvokes may be walking the list right now; it
    // removes them at the end of its pass.
    for (auto& inv : _invokes)
      if (inv.behaviour.Get() == b) inv.live = false;
  }
  // A component that was never created gets no OnDestroy.
  if (c._created) c.RunGuarded("OnDestroy", [&c] { c.OnDestroy(); });
  // What it started dies silently; what animates it gets its kill callbacks.
  _tweens.KillOwner(&c);
  _tweens.KillTarget(&c);
  CallGuarded(BoundarySite{"destroy listener", c.TypeName(), c.Name()}, [&] { ObjectDestroying.Raise(c); });
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  if (c._live) c.LeaveEnabled();
  RetireComponent(c);
  SceneObject& owner = c.Owner();
  // Looked up after the hooks, which may have changed the owner's component list.
  auto it = std::find_if(owner._components.begin(), owner._components.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != owner._components.end()) {
    owner._components.erase(it);  // frees it and its handle slot
    ++_contentsVersion;
  }
}

// Works in passes over the whole tree, so no object is freed until every disable and destroy hook
// has run and hooks can still reach their relatives.
void World::DestroyObjectTree(SceneObject& root) {
  TreeScratch scratch(*this);
  std::vector<SceneObject*>& tree = scratch.tree;
  root.CollectDepthFirst(tree);
  for (SceneObject* o : tree) {
    // Marks the tree before any hook runs, so a Destroy call on one of its objects does nothing
    // and FindObjectByName skips them.
    o->_destroyRequested = true;
    _routines.StopOwnedByObject(o->Id());
  }
  // Disable first (the whole tree), then destroy, as engines do.
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._live) c.LeaveEnabled();
    }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (!c._destroyed) RetireComponent(c);
    }
  for (SceneObject* o : tree) {
    _tweens.KillTarget(o);
    CallGuarded(BoundarySite{"destroy listener", {}, o->Name()}, [&] { ObjectDestroying.Raise(*o); });
  }
  // Detach the root, then free the tree deepest first.
  if (root._parent) {
    auto& siblings = root._parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &root));
    root._parent = nullptr;
  } else if (root._scene) {
    root._scene->RemoveRoot(&root);
  }
  ++_contentsVersion;
  // Depth-first order lists parents before children, so walking it backwards frees the children
  // first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    SceneObject* o = *it;
    o->_components.clear();
    const size_t slot = o->_worldSlot;
    SKYREND_ASSERT(slot < _objects.size() && _objects[slot].get() == o, "an object's world slot holds it");
    // The slot stays as a hole: the list keeps creation order (compacted in place later).
    std::unique_ptr<SceneObject> owned = std::move(_objects[slot]);
    // By now the slot is empty and counted as a hole, so ObjectCount already leaves this object
    // out while its destructor runs.
    ++_objectHoles;
    owned.reset();
  }
}

// Scans in creation order, so the oldest match wins when names repeat. Inactive objects count too.
SceneObject* World::FindObjectByName(std::string_view name) const {
  for (auto& o : _objects)
    if (o && !o->IsDestroyRequested() && o->Name() == name) return o.get();
  return nullptr;
}

void World::TakeTrackedChanges(std::vector<SceneObject*>& out) {
  out.clear();
  // Ids of objects that have since been freed find nothing and are dropped. Clearing _changeQueued
  // lets a later change queue the object again. The static_cast requires that only scene objects'
  // ids enter this list.
  for (ObjectId id : _trackedChanges)
    if (auto* o = static_cast<SceneObject*>(_registry.Find(id))) {
      o->_changeQueued = false;
      out.push_back(o);
    }
  _trackedChanges.clear();
}

int World::ObjectCount() const {
  return static_cast<int>(_objects.size()) - _objectHoles;
}

// --- delayed calls ---------------------------------------------------------------------------------------

void World::Invoke(Behaviour& behaviour, std::string_view operation, float delaySeconds) {
  // A negative delay counts as 0. Even then the call waits for RunInvokes and is not made from
  // here.
  _invokes.push_back({Handle<Behaviour>(&behaviour), std::string(operation),
                      _time.time + std::max(0.0f, delaySeconds), true});
}

// An empty operation cancels every pending call of the behaviour. In IsInvoking an empty name is
// no such wildcard.
void World::CancelInvoke(Behaviour& behaviour, std::string_view operation) {
  for (auto& inv : _invokes)
    if (inv.live && inv.behaviour.Get() == &behaviour && (operation.empty() || inv.operation == operation))
      inv.live = false;
}

bool World::IsInvoking(const Behaviour& behaviour, std::string_view operation) const {
  for (auto& inv : _invokes)
    if (inv.live && inv.behaviour.Get() == &behaviour && inv.operation == operation) return true;
  return false;
}

void World::RunInvokes() {
  if (_invokes.empty()) return;
  // The count is fixed up front, so calls added during the pass wait for the next frame. An
  // operation that invokes itself again with delay 0 therefore runs once per frame instead of
  // looping here.
  const size_t n = _invokes.size();
  for (size_t i = 0; i < n; ++i) {
    if (!_invokes[i].live || _time.time < _invokes[i].dueTime) continue;
    // Cleared before the call, so inside the operation IsInvoking no longer reports this entry,
    // and a repeat needs a new one.
    _invokes[i].live = false;
    Behaviour* b = _invokes[i].behaviour.Get();
    if (!b) continue;
    std::string op = _invokes[i].operation;  // the list may grow inside the call
    if (!b->CallOperation(op)) Log::Warning("'{}' has no operation '{}' to call", b->Name(), op);
  }
  _invokes.erase(
      std::remove_if(_invokes.begin(), _invokes.end(), [](const InvokeEntry& e) { return !e.live; }),
      _invokes.end());
}

}  // namespace skyrend
