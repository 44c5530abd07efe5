/*
 * Reuses instances of templates instead of building and destroying them. Acquire prefers a free
 * copy, then at the template's limit takes back the oldest one that agrees, and otherwise
 * instantiates a new one; Release puts a copy to sleep for the next Acquire. Copies and rules are
 * matched by the template's address, so a template must stay in place while the pool knows it. Two
 * rising counters, one for hand-outs and one for releases, give the copies their order.
 */
#include "platform/scene/TemplatePool.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/scene/IReusable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace skyrend {

TemplatePool::TemplatePool(World& world) : _world(world) {}

SceneObject& TemplatePool::Acquire(const Template& source, const glm::vec3& position,
                                   const glm::quat& rotation, SceneObject* parent) {
  // Must come first: the steps below dereference the copies' handles without checking them.
  ForgetGone();
  if (Copy* copy = FreeCopy(source)) return HandOut(*copy, position, rotation, parent);
  const Rule* rule = RuleOf(source);
  const int limit = rule ? rule->limit : 0;
  // No copy is free at this point, so the held ones are all handed out. The limit is soft: with a
  // limit of 3 and three copies that refuse, a fourth is made.
  if (limit > 0 && HeldCount(source) >= limit) {
    if (Copy* oldest = OldestToTakeBack(source)) {
      Release(*oldest->object.Get());
      return HandOut(*oldest, position, rotation, parent);
    }
  }
  SceneObject& made = _world.Instantiate(source, position, rotation, parent);
  _copies.push_back({&source, &made, made.LocalScale(), false, true, ++_handOuts});
  return made;
}

SceneObject& TemplatePool::HandOut(Copy& copy, const glm::vec3& position, const glm::quat& rotation,
                                   SceneObject* parent) {
  SceneObject& object = *copy.object.Get();
  // Read before it is overwritten: it decides below whether OnReused runs, which a warmed copy on
  // its first hand-out must not get.
  const bool used = copy.used;
  copy.free = false;
  copy.used = true;
  copy.handedOut = ++_handOuts;
  // The parent comes first because the world pose is converted through it. Local values need no
  // keeping, as all three are set next.
  object.SetParent(parent, false);
  object.SetPositionAndRotation(position, rotation);
  // Release may have rewritten the local scale while detaching: a copy of scale 1 under a parent
  // of scale 2 comes back as a root of scale 2. The recorded scale undoes that.
  object.SetLocalScale(copy.scale);
  // A copy never handed out wakes here for the first time, exactly as a fresh one would.
  object.SetActive(true);
  if (used) RunReused(object);
  return object;
}

// Without the in-turn rule the first free copy will do. With it the one released longest ago wins:
// of release numbers 4, 2 and 7, the copy with 2.
TemplatePool::Copy* TemplatePool::FreeCopy(const Template& source) {
  const Rule* rule = RuleOf(source);
  const bool inTurn = rule && rule->inTurn;
  Copy* chosen = nullptr;
  for (Copy& copy : _copies) {
    if (!copy.free || copy.source != &source) continue;
    if (!inTurn) return &copy;
    if (!chosen || copy.putAway < chosen->putAway) chosen = &copy;
  }
  return chosen;
}

TemplatePool::Copy* TemplatePool::OldestToTakeBack(const Template& source) {
  // Oldest first; a refusal moves on to the next oldest. Refusals are rare (what is on its way somewhere),
  // so the repeated search stays short.
  std::uint64_t after = 0;
  // Hand-out numbers start at 1, so the first round passes over no copy that is out. With 5, 8 and
  // 9 out and 5 refusing, the next round looks above 5 and finds 8. The bound rises each round, so
  // the search ends.
  for (;;) {
    Copy* oldest = nullptr;
    for (Copy& copy : _copies) {
      if (copy.free || copy.source != &source || copy.handedOut <= after) continue;
      if (!oldest || copy.handedOut < oldest->handedOut) oldest = &copy;
    }
    if (!oldest) return nullptr;
    Gather(*oldest->object.Get());
    const bool takeable = std::all_of(_walk.begin(), _walk.end(), [](SceneObject* o) {
      return std::all_of(o->Components().begin(), o->Components().end(), [](const auto& c) {
        const auto* reusable = dynamic_cast<const IReusable*>(c.get());
        return !reusable || reusable->CanBeTakenBack();
      });
    });
    if (takeable) return oldest;
    after = oldest->handedOut;
  }
}

void TemplatePool::Limit(const Template& source, int count) {
  if (count < 0) throw ArgumentOutOfRangeError("count", "must not be negative");
  // Only records the number: copies already held beyond it stay, and 0 means no limit.
  RuleFor(source).limit = count;
}

void TemplatePool::HandOutInTurn(const Template& source) {
  RuleFor(source).inTurn = true;
}

TemplatePool::Rule& TemplatePool::RuleFor(const Template& source) {
  for (Rule& rule : _rules)
    if (rule.source == &source) return rule;
  return _rules.emplace_back(Rule{&source});
}

const TemplatePool::Rule* TemplatePool::RuleOf(const Template& source) const {
  for (const Rule& rule : _rules)
    if (rule.source == &source) return &rule;
  return nullptr;
}

void TemplatePool::Release(SceneObject& object) {
  PutAway(object, false);
}

void TemplatePool::ReleaseInPlace(SceneObject& object) {
  PutAway(object, true);
}

// An object the pool does not know is destroyed, so callers may release anything from this world.
// A second release of the same copy does nothing.
void TemplatePool::PutAway(SceneObject& object, bool keepParent) {
  auto it =
      std::find_if(_copies.begin(), _copies.end(), [&](const Copy& c) { return c.object.Get() == &object; });
  if (it == _copies.end()) {
    _world.Destroy(&object);
    return;
  }
  if (it->free || object.IsDestroyRequested()) return;
  // Set before the copy is deactivated, so a hook that releases it again on the way down returns
  // early.
  it->free = true;
  it->putAway = ++_putAways;
  // What animated the copy must not go on moving it while it waits, nor reach it once handed out again.
  TweenManager& tweens = _world.Tweens();
  _walk.clear();
  _walk.push_back(&object);
  // The list grows while it is walked, which is why the loop goes by index.
  for (size_t i = 0; i < _walk.size(); ++i) {
    SceneObject* o = _walk[i];
    tweens.KillTarget(o);
    for (const auto& c : o->Components()) {
      tweens.KillOwner(c.get());
      tweens.KillTarget(c.get());
    }
    for (SceneObject* child : o->Children()) _walk.push_back(child);
  }
  // A detached copy becomes a root and keeps its world pose; one released in place stays under its
  // parent.
  if (object.Parent() && !keepParent) object.SetParent(nullptr, true);
  object.SetActive(false);
}

void TemplatePool::Warm(const Template& source, int count) {
  ForgetGone();
  // Counts copies handed out as well as free ones: asking for 5 with 3 held builds 2.
  int held = HeldCount(source);
  if (held >= count) return;
  _copies.reserve(_copies.size() + static_cast<size_t>(count - held));
  for (; held < count; ++held) {
    SceneObject* root;
    {
      World::BuildScope scope(_world);
      root = &source.Build(_world, nullptr);
      // Put to sleep inside the build scope, where only flags change; outside it, the deactivation
      // would reach the components.
      root->SetActive(false);
    }
    _world.WakeHierarchy(*root);
    RunWarmed(*root);
    _copies.push_back({&source, root, root->LocalScale(), true, false, 0});
  }
}

int TemplatePool::HeldCount(const Template& source) const {
  return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [&](const Copy& c) {
    // Checks for gone copies itself, since a const query cannot drop them first.
    return c.source == &source && c.object && !c.object->IsDestroyRequested();
  }));
}

int TemplatePool::LimitOf(const Template& source) const {
  const Rule* rule = RuleOf(source);
  return rule ? rule->limit : 0;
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

void TemplatePool::Gather(SceneObject& root) {
  _walk.clear();
  _walk.push_back(&root);
  for (size_t i = 0; i < _walk.size(); ++i) {
    for (SceneObject* child : _walk[i]->Children()) _walk.push_back(child);
  }
}

void TemplatePool::RunWarmed(SceneObject& root) {
  Gather(root);
  for (SceneObject* o : _walk)
    for (const auto& c : o->Components()) {
      Component* component = c.get();
      component->RunGuarded("OnWarmed", [component] { component->OnWarmed(); });
    }
}

void TemplatePool::RunReused(SceneObject& root) {
  Gather(root);
  // Gathered first: a hook may change the hierarchy it walks.
  _scratch.clear();
  for (SceneObject* o : _walk)
    for (const auto& c : o->Components())
      if (dynamic_cast<IReusable*>(c.get())) _scratch.emplace_back(c.get());
  for (const Handle<Component>& handle : _scratch) {
    Component* c = handle.Get();
    // An earlier hook may have destroyed this component, in which case its weak handle reads null.
    if (!c) continue;
    c->RunGuarded("OnReused", [c] { dynamic_cast<IReusable*>(c)->OnReused(); });
  }
}

}  // namespace skyrend
