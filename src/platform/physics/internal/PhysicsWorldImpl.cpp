#include "platform/physics/internal/PhysicsWorldImpl.h"

#include <cmath>
#include <string>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletAllocator.h"
#include "platform/physics/internal/BulletMath.h"

namespace skyrend {

using physics::NoSlot;

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                             btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
    return false;
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  return !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
}

PhysicsWorld::Impl::Impl() {
  // Also keeps the allocator's start-up hook in every program that has a physics world.
  static_cast<void>(physics::BulletUsesBlockPool());
  _collideMask.fill(AllLayers);
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[IgnoreRaycastLayer] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  _world.setGravity(physics::ToBt(gravity));
  _world.getPairCache()->setOverlapFilterCallback(&_pairFilter);
  // Static objects and triggers are put to sleep and their bounds updated when they move, so a step only
  // refreshes the bounds of what is awake.
  _world.setForceUpdateAllAabbs(false);
  // Continuous detection is ours (see ClampFastMotion); Bullet's would only widen every moving body's bounds
  // by its predicted motion, and with them the pairs it has to test.
  _world.getDispatchInfo().m_useContinuous = false;
}

PhysicsWorld::Impl::~Impl() {
  for (std::uint32_t j = 0; j < _joints.size(); ++j)
    if (_joints[j].alive) RemoveJointFromWorld(j);
  for (std::uint32_t b = 0; b < _bodies.size(); ++b)
    if (_bodies[b].alive) RemoveBodyFromWorld(b);
  for (auto& c : _colliders)
    if (c.objectInWorld) _world.removeCollisionObject(c.object.get());
}

int PhysicsWorld::Impl::Layer(int layer) {
  if (layer < 0 || layer >= PhysicsLayerCount) throw ArgumentOutOfRangeError("layer", std::to_string(layer));
  return layer;
}

void PhysicsWorld::Impl::SetGravity(glm::vec3 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z))
    throw ArgumentError("gravity", "not finite");
  gravity = g;
  _world.setGravity(physics::ToBt(g));
  for (auto& b : _bodies)
    if (b.alive) b.body->setGravity(b.desc.useGravity ? physics::ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::SetLayerName(int layer, std::string_view name) {
  layerNames[Layer(layer)] = name;
}

int PhysicsWorld::Impl::LayerFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < PhysicsLayerCount; ++i)
    if (layerNames[i] == name) return i;
  return -1;
}

void PhysicsWorld::Impl::SetLayerCollision(int a, int b, bool collide) {
  Layer(a);
  Layer(b);
  if (GetLayerCollision(a, b) == collide) return;
  if (collide) {
    _collideMask[a] |= LayerBit(b);
    _collideMask[b] |= LayerBit(a);
  } else {
    _collideMask[a] &= ~LayerBit(b);
    _collideMask[b] &= ~LayerBit(a);
  }
  // Bullet keeps its filter in each broadphase proxy and its pairs in a cache: re-enter everything.
  RefreshStaticFilters();
  for (std::uint32_t s = 0; s < _bodies.size(); ++s) {
    if (!_bodies[s].alive || !_bodies[s].inWorld) continue;
    RemoveBodyFromWorld(s);
    AddBodyToWorld(s);
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) throw ArgumentOutOfRangeError("dt", "must be positive");
  _lastStep = dt;
  for (auto& b : _bodies) {
    if (!b.alive) continue;
    b.previous = b.body->getWorldTransform();
    ApplyMoveRequests(b);
    b.stepStart = b.body->getWorldTransform();
    if (!b.inWorld || b.desc.isKinematic || !b.body->isActive()) continue;
    const btScalar linear = std::max(0.0f, 1.0f - b.desc.drag * dt);
    const btScalar angular = std::max(0.0f, 1.0f - b.desc.angularDrag * dt);
    if (linear != 1.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
    if (angular != 1.0f) b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
  }

  _world.stepSimulation(dt, 0, dt);
  for (std::uint32_t s = 0; s < _bodies.size(); ++s)
    if (_bodies[s].alive) ClampFastMotion(s);

  _moved.clear();
  for (std::uint32_t s = 0; s < _bodies.size(); ++s) {
    auto& b = _bodies[s];
    if (!b.alive || b.body->getWorldTransform() == b.previous) continue;
    _moved.push_back(BodyIdOf(s));
    // The step refreshed the bounds before it moved the body; queries until the next step need them exact.
    if (b.inWorld) _world.updateSingleAabb(b.body.get());
    SyncAttachedTriggers(b);
  }
  UpdateTriggers();
}

}  // namespace skyrend
