#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::ColliderRecord;
using physics::NoSlot;
using physics::ObjectKind;

namespace {

bool BoundsMeet(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace

// Every trigger in the world against what its bounds meet in the broadphase, tested exactly. Bullet's own
// contacts are not used: its manifolds report exits a step or two late and know nothing of which child of a
// compound body was touched.
void PhysicsWorld::Impl::UpdateTriggers() {
  _triggers.BeginStep();
  for (std::uint32_t slot = 0; slot < _colliders.size(); ++slot) {
    const ColliderRecord& t = _colliders[slot];
    if (!t.alive || !t.isTrigger || !t.objectInWorld) continue;
    const Aabb bounds = physics::WorldBounds(Placed(t));
    GatherCandidates(physics::ToBt(bounds.min), physics::ToBt(bounds.max));
    for (const btCollisionObject* object : _candidates) {
      ForEachCollider(object, [&](std::uint32_t other) { ConsiderTriggerPair(slot, other); });
    }
  }
  _triggers.EndStep();
}

void PhysicsWorld::Impl::ConsiderTriggerPair(std::uint32_t triggerSlot, std::uint32_t otherSlot) {
  if (otherSlot == triggerSlot) return;
  const ColliderRecord& t = _colliders[triggerSlot];
  const ColliderRecord& o = _colliders[otherSlot];
  // Two triggers are seen from both sides: keep the view from the lower id.
  if (o.isTrigger && otherSlot < triggerSlot) return;
  if (t.body == NoSlot && o.body == NoSlot) return;
  if (t.body == o.body) return;
  if (!GetLayerCollision(t.layer, o.layer)) return;
  const physics::PlacedShape a = Placed(t);
  const physics::PlacedShape b = Placed(o);
  if (o.childIndex >= 0 && !BoundsMeet(physics::WorldBounds(a), physics::WorldBounds(b))) return;
  if (!physics::Overlaps(a, b)) return;
  _triggers.Add(
      physics::TriggerPair{IdOf(triggerSlot), IdOf(otherSlot), t.userData, o.userData, o.isTrigger});
}

}  // namespace skyrend
