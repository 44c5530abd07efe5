/*
 * Keeps the scene tree and derives from it whether an object is active and where it stands in the
 * world. Only the local position, rotation and scale are set directly; a change marks the object
 * and its descendants dirty, and the world matrix is worked out on the next read, ancestors first.
 * Reparenting and activation both end in a refresh down the subtree that lets components react.
 * Tracked objects also queue their ids with the world when their pose or layer changes.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace skyrend {

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go first: their destructors may still look at the object.
  _components.clear();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer", "layers are 0-31");
  if (_layer == layer) return;
  _layer = layer;
  QueueChange();
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

// An object is active only if its own flag and its parent's resulting state are both set, so
// switching on a child of an inactive parent changes nothing yet. While the world is building,
// only the flags are brought up to date and no component is refreshed; afterwards the walk stops
// where the result did not change.
void SceneObject::RefreshActiveInHierarchy() {
  const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  const bool changed = now != _activeInHierarchy;
  _activeInHierarchy = now;
  if (_world->IsBuilding()) {
    for (auto* child : _children) child->RefreshActiveInHierarchy();
    return;
  }
  if (!changed) return;
  if (!now) _world->OnObjectDeactivated(*this);
  // Hooks may add components or children while we walk: index loops see the additions safely.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLifecycle();
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) throw IndexOutOfRangeError("child index out of range");
  return _children[static_cast<size_t>(index)];
}

int SceneObject::SiblingIndex() const {
  // An object with neither parent nor scene searches its own children, where it cannot be, and so
  // gets 0.
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->RootObjects() : _children);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Takes one name per round: "A/B" looks for A here, then for B below it. The first child with a
// matching name is final, so if two children are called A and only the second has a B, the result
// is null. An empty path returns the object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* c : at->_children)
      if (c->_name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

namespace {
void SetSceneRecursive(SceneObject& o, Scene* scene, void (*assign)(SceneObject&, Scene*)) {
  assign(o, scene);
  for (auto* c : o.Children()) SetSceneRecursive(*c, scene, assign);
}
}  // namespace

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == _parent) return;
  // IsChildOf counts the object itself as well, so this also refuses making an object its own
  // parent.
  if (parent && parent->IsChildOf(this))
    throw ArgumentError("parent", "an object cannot become a child of its own descendant");
  glm::vec3 worldPos{}, worldScale{};
  glm::quat worldRot{};
  // The world values must be read before the links change, since they are computed through the old
  // parent. Without keepWorldPlacement the local values stay and the object moves with its new
  // parent's frame.
  if (keepWorldPlacement) {
    worldPos = Position();
    worldRot = Rotation();
    worldScale = LossyScale();
  }
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else if (_scene) {
    _scene->RemoveRoot(this);
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    // A subtree always carries its parent's scene. An object detached to no parent keeps the scene
    // it was in and becomes one of its roots.
    if (parent->_scene != _scene)
      SetSceneRecursive(*this, parent->_scene, [](SceneObject& o, Scene* s) { o._scene = s; });
  } else if (_scene) {
    _scene->AddRoot(this);
  }
  if (keepWorldPlacement) {
    if (parent) {
      _localPosition = glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(worldPos, 1.0f));
      _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      glm::vec3 ps = parent->LossyScale();
      // World scale 3 under a parent of scale 2 gives a local 1.5; a parent axis of 0 gives 0
      // rather than a division by zero.
      _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  MarkPoseDirty();
  RefreshActiveInHierarchy();
}

void SceneObject::TrackChanges(bool track) {
  _trackers += track ? 1 : -1;
  // A surplus release stops at 0, so the next request to track still counts as 1.
  if (_trackers < 0) _trackers = 0;
}

void SceneObject::QueueChange() {
  // The flag keeps an object that moves many times to one entry in the list until the flag is
  // cleared.
  if (_trackers > 0 && !_changeQueued) {
    _changeQueued = true;
    _world->_trackedChanges.push_back(Id());
  }
}

void SceneObject::MarkPoseDirty() {
  ++_poseVersion;
  QueueChange();
  // A dirty object's descendants are dirty already: computing one recomputes its ancestors first.
  if (_worldDirty) return;
  _worldDirty = true;
  for (auto* c : _children) c->MarkPoseDirty();
}

unsigned long long SceneObject::PoseVersion() const {
  return _poseVersion;
}

void SceneObject::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkPoseDirty();
}
void SceneObject::SetLocalRotation(const glm::quat& r) {
  _localRotation = glm::normalize(r);
  MarkPoseDirty();
}
void SceneObject::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkPoseDirty();
}

// Relies on a clean object having only clean ancestors, so the climb can stop at the first clean
// one. The local matrix scales first, then rotates, then translates. The rotation is cached apart
// from the matrix, whose axes also carry scale.
void SceneObject::UpdateWorldCache() const {
  if (!_worldDirty) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    _parent->UpdateWorldCache();
    _localToWorld = _parent->_localToWorld * local;
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
  }
  _worldDirty = false;
}

const glm::mat4& SceneObject::LocalToWorld() const {
  UpdateWorldCache();
  return _localToWorld;
}
glm::mat4 SceneObject::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

glm::vec3 SceneObject::Position() const {
  return glm::vec3(LocalToWorld()[3]);
}
glm::quat SceneObject::Rotation() const {
  UpdateWorldCache();
  return _worldRotation;
}
glm::vec3 SceneObject::LossyScale() const {
  // Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven
  // scale it only approximates the real extent.
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(const glm::vec3& p) {
  _localPosition = _parent ? glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(p, 1.0f)) : p;
  MarkPoseDirty();
}
void SceneObject::SetRotation(const glm::quat& r) {
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * r : r);
  MarkPoseDirty();
}
void SceneObject::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  // Both calls convert through the parent alone, so neither disturbs the other; PoseVersion goes
  // up by two.
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

// The owner, the id and the place in _components are all set before the component's lifecycle
// runs, so a hook can already find its object and itself. During a build the lifecycle is left for
// the later wake of the whole hierarchy.
void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._owner = this;
  _world->_registry.Register(c);
  c._creationSeq = _world->_nextCreationSeq++;
  ++_world->_contentsVersion;
  _components.push_back(std::move(component));
  if (!_world->IsBuilding()) c.RefreshLifecycle();
}

bool SceneObject::SendMessage(std::string_view operation) {
  bool any = false;
  for (size_t i = 0; i < _components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(_components[i].get());
    // CallOperation stands left of the || on purpose: the other way round, the first success would
    // keep the remaining behaviours from being called.
    if (b && !b->_destroyed && b->HasOperation(operation)) any = b->CallOperation(operation) || any;
  }
  return any;
}

void SceneObject::CollectDepthFirst(std::vector<SceneObject*>& out) {
  out.push_back(this);
  for (auto* c : _children) c->CollectDepthFirst(out);
}

}  // namespace skyrend
