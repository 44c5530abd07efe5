#include "platform/scene/TemplatePool.h"

#include <algorithm>

#include "platform/scene/IReusable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace skyrend {

TemplatePool::TemplatePool(World& world) : _world(world) {}

SceneObject& TemplatePool::Acquire(const Template& source, const glm::vec3& position,
                                   const glm::quat& rotation, SceneObject* parent) {
  ForgetGone();
  for (Copy& copy : _copies) {
    if (!copy.free || copy.source != &source) continue;
    SceneObject& object = *copy.object.Get();
    copy.free = false;
    object.SetParent(parent, false);
    object.SetPositionAndRotation(position, rotation);
    object.SetLocalScale(copy.scale);
    // A copy never handed out wakes here for the first time, exactly as a fresh one would.
    object.SetActive(true);
    if (copy.used) RunReused(object);
    copy.used = true;
    return object;
  }
  SceneObject& made = _world.Instantiate(source, position, rotation, parent);
  _copies.push_back({&source, &made, made.LocalScale(), false, true});
  return made;
}

void TemplatePool::Release(SceneObject& object) {
  auto it =
      std::find_if(_copies.begin(), _copies.end(), [&](const Copy& c) { return c.object.Get() == &object; });
  if (it == _copies.end()) {
    _world.Destroy(&object);
    return;
  }
  if (it->free || object.IsDestroyRequested()) return;
  it->free = true;
  // What animated the copy must not go on moving it while it waits, nor reach it once handed out again.
  TweenManager& tweens = _world.Tweens();
  _walk.clear();
  _walk.push_back(&object);
  for (size_t i = 0; i < _walk.size(); ++i) {
    SceneObject* o = _walk[i];
    tweens.KillTarget(o);
    for (const auto& c : o->Components()) {
      tweens.KillOwner(c.get());
      tweens.KillTarget(c.get());
    }
    for (SceneObject* child : o->Children()) _walk.push_back(child);
  }
  if (object.Parent()) object.SetParent(nullptr, true);
  object.SetActive(false);
}

void TemplatePool::Warm(const Template& source, int count) {
  ForgetGone();
  int held = HeldCount(source);
  if (held >= count) return;
  _copies.reserve(_copies.size() + static_cast<size_t>(count - held));
  for (; held < count; ++held) {
    SceneObject* root;
    {
      World::BuildScope scope(_world);
      root = &source.Build(_world, nullptr);
      root->SetActive(false);
    }
    _world.WakeHierarchy(*root);
    _copies.push_back({&source, root, root->LocalScale(), true, false});
  }
}

int TemplatePool::HeldCount(const Template& source) const {
  return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [&](const Copy& c) {
    return c.source == &source && c.object && !c.object->IsDestroyRequested();
  }));
}

int TemplatePool::FreeCount(const Template& source) const {
  return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [&](const Copy& c) {
    return c.source == &source && c.free && c.object && !c.object->IsDestroyRequested();
  }));
}

void TemplatePool::ForgetGone() {
  // A copy destroyed by someone else (its scene unloaded, a tool) is no longer the pool's to hand out.
  std::erase_if(_copies, [](const Copy& c) { return !c.object || c.object->IsDestroyRequested(); });
}

void TemplatePool::RunReused(SceneObject& root) {
  _walk.clear();
  _walk.push_back(&root);
  for (size_t i = 0; i < _walk.size(); ++i) {
    for (SceneObject* child : _walk[i]->Children()) _walk.push_back(child);
  }
  // Gathered first: a hook may change the hierarchy it walks.
  _scratch.clear();
  for (SceneObject* o : _walk)
    for (const auto& c : o->Components())
      if (dynamic_cast<IReusable*>(c.get())) _scratch.emplace_back(c.get());
  for (const Handle<Component>& handle : _scratch) {
    Component* c = handle.Get();
    if (!c) continue;
    c->RunGuarded("OnReused", [c] { dynamic_cast<IReusable*>(c)->OnReused(); });
  }
}

}  // namespace skyrend
