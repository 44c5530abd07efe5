/*
 * Each frame first ages the throws in flight, then works the hand: an empty one searches for a
 * prop, a full one carries it and tries to throw. _held tells which half applies, and _wait holds
 * back the next search, both after a failed look and after a throw. The monster's death empties
 * the hand and smashes what it held.
 */
#include "monsters/PropLifter.h"

#include <glm/geometric.hpp>

#include "monsters/IHelicopterTarget.h"
#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "world/Prop.h"

namespace skyrend {

namespace {
// Seconds a dropped prop's pieces stay before they go.
constexpr float DroppedPiecesSeconds = 2.0f;
// Extra flight time past the aimed point before a miss is smashed.
constexpr float MissMarginSeconds = 1.0f;
// The helicopter's body centre above its origin: the throw aims there.
constexpr float AimHeight = 1.0f;
}  // namespace

void PropLifter::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void PropLifter::OnEnable() {
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &PropLifter::OnDied);
}

void PropLifter::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &PropLifter::OnDied);
}

void PropLifter::OnFrame(float dt) {
  // Runs before the early return below, so that throws in flight are still smashed after the
  // lifter has died.
  WatchThrows(dt);
  Monster* monster = _monster.Get();
  if (!monster || !monster->IsAlive() || !_hand) return;
  _wait -= dt;
  if (!_held) {
    if (_wait > 0) return;
    TryTake();
    if (!_held) _wait = SearchInterval;
    return;
  }
  _heldFor += dt;
  // Tried again every frame from here on, until the helicopter is alive and in range; until then
  // the prop stays in the hand.
  if (_heldFor >= HoldBeforeThrow) TryThrow();
}

void PropLifter::TryTake() {
  // _found has room for 16 colliders, and the first usable prop among them is taken, not the
  // nearest.
  const int count = GetWorld().System<PhysicsSystem>().OverlapSphereNonAlloc(Owner().Position(), _reach,
                                                                             _found, _propsLayerMask);
  for (int i = 0; i < count; ++i) {
    Prop* prop = _found[static_cast<size_t>(i)]->Owner().GetComponent<Prop>();
    // Passing over held props keeps two lifters from taking the same one.
    if (!prop || prop->IsThrowed() || prop->IsHeld() || prop->IsDemolished() || prop->IsFaded()) continue;
    prop->Take(_hand.Ref());
    _held = prop;
    _heldFor = 0.0f;
    return;
  }
}

void PropLifter::TryThrow() {
  Monster& monster = _monster.Ref();
  IHelicopterTarget* helicopter = monster.Helicopter();
  if (!helicopter || !helicopter->IsAlive()) return;
  const glm::vec3 target = helicopter->HealthObject().Position() + glm::vec3(0.0f, AimHeight, 0.0f);
  const glm::vec3 own = Owner().Position();
  // Height is left out: a helicopter 6 along x, 8 along z and 30 up counts as 10 away, within the
  // default range of 12.
  if (glm::distance(glm::vec2(own.x, own.z), glm::vec2(target.x, target.z)) >= _throwRange) return;
  Prop& prop = _held.Ref();
  const float distance = glm::distance(prop.Owner().Position(), target);
  prop.Throw(_hand.Ref(), target, _damage);
  ++_throws;
  _held = nullptr;
  _wait = _cooldown;
  // The oldest tracked flight gives way: by then it has long been smashed or has hit.
  Flight* slot = &_flights[0];
  // A free slot is one whose prop is unset or gone. With none free, the flight with the least time
  // left is replaced: of 1.2, 0.4, 2 and 3 seconds, the 0.4 one.
  for (Flight& f : _flights) {
    if (!f.prop) {
      slot = &f;
      break;
    }
    if (f.secondsLeft < slot->secondsLeft) slot = &f;
  }
  slot->prop = &prop;
  // Time to cover the straight line to the aimed point, plus the margin: at a speed of 6, a
  // distance of 12 gives 2 + 1 = 3 seconds.
  slot->secondsLeft = distance / Prop::SpeedMultiplier + MissMarginSeconds;
}

void PropLifter::WatchThrows(float dt) {
  for (Flight& f : _flights) {
    Prop* prop = f.prop.Get();
    if (!prop) continue;
    f.secondsLeft -= dt;
    if (f.secondsLeft > 0) continue;
    prop->Demolish(prop->Owner().Position());
    GetWorld().Destroy(&prop->Owner(), DroppedPiecesSeconds);
    // The object lingers for its pieces' sake, so the slot is cleared now; otherwise the prop
    // would be demolished again on the next frame.
    f.prop = nullptr;
  }
}

void PropLifter::OnDied(Monster&, DamageSource) {
  Prop* prop = _held.Get();
  _held = nullptr;
  // OnFrame does not run _wait down while the monster is dead, so a revived lifter waits out the
  // full cooldown before it searches.
  _wait = _cooldown;
  if (!prop) return;
  prop->Demolish(prop->Owner().Position());
  GetWorld().Destroy(&prop->Owner(), DroppedPiecesSeconds);
}

void PropLifter::Describe(TypeBuilder<PropLifter>& type) {
  type.Field("_hand", &PropLifter::_hand)
      .Field("_propsLayerMask", &PropLifter::_propsLayerMask)
      .Field("_reach", &PropLifter::_reach)
      .Field("_throwRange", &PropLifter::_throwRange)
      .Field("_damage", &PropLifter::_damage)
      .Field("_cooldown", &PropLifter::_cooldown)
      .Check([](const PropLifter& p, CheckContext& c) {
        // TryTake needs the hand by Ref(). A damage of 0 is allowed, a reach of 0 is not.
        if (!c.Authored("_hand")) c.Problem("_hand", "names no hand to hold a prop in");
        if (!(p._reach > 0)) c.Problem("_reach", "must be above 0");
        if (p._damage < 0) c.Problem("_damage", "must not be negative");
      });
}

}  // namespace skyrend
