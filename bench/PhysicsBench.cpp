// Physics world costs: sphere casts against a 500-collider arena (ours next to a bare Bullet sweep over the
// same arena) and one physics step of a busy level.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "AllocCounter.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace skyrend;

// The ground slab is one of these, which leaves 499 random pieces.
constexpr int kArenaColliders = 500;
constexpr float kArenaHalf = 100.0f;
// Seconds per physics step, so 50 steps make one simulated second.
constexpr float kDt = 0.02f;

// One static collider of the arena, described once so that ours and the bare Bullet world get the same.
struct ArenaPiece {
  ColliderShape kind;
  glm::vec3 position;
  glm::vec3 size;  // box: edges; sphere: x = radius; capsule: x = radius, y = height
  int layer;
};

// The fixed seed makes each call return the same list, which is what lets the two sphere cast
// benchmarks run against equal arenas though each calls this on its own.
std::vector<ArenaPiece> MakeArena() {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> coord(-kArenaHalf, kArenaHalf);
  std::uniform_real_distribution<float> extent(0.5f, 4.0f);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> layer(0, 3);
  std::vector<ArenaPiece> pieces;
  // One unit thick and centred at -0.5, so its top face is at height 0.
  pieces.push_back({ColliderShape::Box, {0, -0.5f, 0}, {2 * kArenaHalf, 1, 2 * kArenaHalf}, 0});  // ground
  while (static_cast<int>(pieces.size()) < kArenaColliders) {
    ArenaPiece p;
    // Relies on the enum's values 0 to 2 being the shapes wanted here. Both switches below build
    // whatever is neither box nor sphere as a capsule.
    p.kind = static_cast<ColliderShape>(kind(rng));
    p.size = {extent(rng), extent(rng) * 2.0f, extent(rng)};
    // Half of y puts a box's bottom on the ground: y 6 gives centre 3 and bottom 0. A sphere takes
    // its radius from x, so it may sink or float: x 4 with y 2 has its centre at 1 and its lowest
    // point at -3.
    p.position = {coord(rng), p.size.y * 0.5f, coord(rng)};
    p.layer = layer(rng);
    pieces.push_back(p);
  }
  return pieces;
}

void BuildArena(PhysicsWorld& world, const std::vector<ArenaPiece>& pieces) {
  for (const ArenaPiece& p : pieces) {
    ColliderDesc d;
    d.position = p.position;
    d.layer = p.layer;
    switch (p.kind) {
      case ColliderShape::Box:
        d.shape = ColliderShapeDesc::Box(glm::vec3(0.0f), p.size);
        break;
      case ColliderShape::Sphere:
        d.shape = ColliderShapeDesc::Sphere(glm::vec3(0.0f), p.size.x);
        break;
      default:
        // The radius is half of x and the height is y. BareArena has to build the same capsule
        // from the same numbers, so a change here needs one there.
        d.shape = ColliderShapeDesc::Capsule(glm::vec3(0.0f), p.size.x * 0.5f, p.size.y, CapsuleAxis::Y);
        break;
    }
    world.CreateCollider(d);
  }
  // Let the broadphase settle its trees, as a running level has.
  for (int i = 0; i < 60; ++i) world.Step(kDt);
}

// Origins stay within 90 of the middle, clear of the ground's edge at 100 even for the radius 10
// casts. The fixed seed gives both downward benchmarks the same 256 lines.
std::vector<glm::vec3> CastOrigins(float height, int count) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> coord(-kArenaHalf * 0.9f, kArenaHalf * 0.9f);
  std::vector<glm::vec3> out;
  for (int i = 0; i < count; ++i) out.push_back({coord(rng), height, coord(rng)});
  return out;
}

// The same arena as plain Bullet collision objects.
struct BareArena {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  // Bullet works with raw pointers to shapes and objects, so these vectors own them. Holding them
  // by unique_ptr keeps each address fixed while the vectors grow.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BareArena(const std::vector<ArenaPiece>& pieces) {
    for (const ArenaPiece& p : pieces) {
      switch (p.kind) {
        case ColliderShape::Box:
          // Bullet's box takes half extents, while the piece stores full edges.
          shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
          break;
        case ColliderShape::Sphere:
          shapes.push_back(std::make_unique<btSphereShape>(p.size.x));
          break;
        default:
          // Bullet's capsule height is only the part between the two cap centres, so both radii,
          // together x, come off y: x 2 and y 5 give radius 1 and a middle part of 3. When y is
          // less than x the middle part is clamped to 0 and the shape is a plain ball.
          shapes.push_back(
              std::make_unique<btCapsuleShape>(p.size.x * 0.5f, std::max(0.0f, p.size.y - p.size.x)));
          break;
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
      // The layer becomes a single group bit, which the sweep's filter mask is tested against. The
      // mask of -1 lets the object accept every group.
      world.addCollisionObject(object.get(), 1 << p.layer, -1);
      objects.push_back(std::move(object));
    }
    // As many passes as BuildArena takes steps, so both broadphases have had the same chance to
    // settle.
    for (int i = 0; i < 60; ++i) world.performDiscreteCollisionDetection();
  }
};

// Keeps every hit, as the game's casts need all of them.
struct AllHits : btCollisionWorld::ConvexResultCallback {
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
  };
  std::vector<Hit> hits;
  // Bullet uses the returned fraction to cut off what lies farther along. Returning the unchanged
  // value, 1, keeps the sweep at full length, so a hit behind an earlier one is still reported.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    hits.push_back({result.m_hitCollisionObject, result.m_hitFraction});
    return m_closestHitFraction;
  }
};

// The arena uses layers 0 to 3, so pieces on layer 3 are there for the broadphase to hold but must
// not be hit.
const LayerBits kCastLayers = LayerBit(0) | LayerBit(1) | LayerBit(2);

void BM_DownwardSphereCastOurs(benchmark::State& state) {
  PhysicsWorld world;
  BuildArena(world, MakeArena());
  // No arena piece rises above 8, so a sphere of radius 4 starting at 200 begins clear of them
  // all, and 1000 units down takes it well past the ground.
  const auto origins = CastOrigins(200.0f, 256);
  std::array<CastHit, 64> buffer;
  std::size_t i = 0;
  int total = 0;
  for (auto _ : state) {
    total += world.SphereCastAll(origins[i++ % origins.size()], 4.0f, {0, -1, 0}, 1000.0f, kCastLayers,
                                 QueryTriggers::Collide, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["hits/cast"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DownwardSphereCastOurs);

void BM_DownwardSphereCastBareBullet(benchmark::State& state) {
  BareArena arena(MakeArena());
  const auto origins = CastOrigins(200.0f, 256);
  btSphereShape sphere(4.0f);
  AllHits callback;
  // Clearing a vector keeps its capacity, so casts with up to 64 hits do not allocate in the timed
  // loop.
  callback.hits.reserve(64);
  callback.m_collisionFilterMask = static_cast<int>(kCastLayers);
  std::size_t i = 0;
  std::size_t total = 0;
  for (auto _ : state) {
    const glm::vec3 o = origins[i++ % origins.size()];
    callback.hits.clear();
    // A fraction of 1 is the whole sweep, so nothing along it is cut off.
    callback.m_closestHitFraction = 1.0f;
    arena.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y, o.z)),
                                btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y - 1000.0f, o.z)),
                                callback);
    // Bullet promises no order of hits along the sweep, so they are sorted nearest first, and the
    // sort counts as part of the timed cast.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const AllHits::Hit& a, const AllHits::Hit& b) { return a.fraction < b.fraction; });
    total += callback.hits.size();
    benchmark::DoNotOptimize(callback.hits.data());
  }
  state.counters["hits/cast"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DownwardSphereCastBareBullet);

// A monster's search for the helicopter: 1,000 upward casts on the helicopter's layer.
void BM_ThousandUpwardSphereCasts(benchmark::State& state) {
  PhysicsWorld world;
  BuildArena(world, MakeArena());
  // Outside the arena's layers 0 to 3, so the mask leaves this one sphere as the only possible
  // hit.
  constexpr int kHelicopterLayer = 9;
  ColliderDesc heli;
  heli.shape = ColliderShapeDesc::Sphere(glm::vec3(0.0f), 1.5f);
  // The lowest point is 12 - 1.5 = 10.5, just where the top of a radius 10 sphere starting at 0.5
  // lies. A cast can hit only from within 10 + 1.5 = 11.5 of the middle across the ground: one
  // from (3, 4) does, one from (30, 0) does not.
  heli.position = {0, 12, 0};
  heli.layer = kHelicopterLayer;
  world.CreateCollider(heli);
  const auto origins = CastOrigins(0.5f, 1000);
  std::array<CastHit, 16> buffer;
  for (const glm::vec3& o : origins)  // warm: scratch space grows to its working size once
    world.SphereCastAll(o, 10.0f, {0, 1, 0}, 1000.0f, LayerBit(kHelicopterLayer), QueryTriggers::Collide,
                        buffer);
  int total = 0;
  // Read after the warm casts, so the growth of their scratch space is left out.
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (const glm::vec3& o : origins)
      total += world.SphereCastAll(o, 10.0f, {0, 1, 0}, 1000.0f, LayerBit(kHelicopterLayer),
                                   QueryTriggers::Collide, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["allocs/iter"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["hits/batch"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandUpwardSphereCasts)->Unit(benchmark::kMillisecond);

// One step of a busy level: 200 walking monsters (dynamic capsules with continuous detection, moved by move
// requests), 100 loose boxes, 50 triggers (half of them riding on monsters) and the arena.
void BM_PhysicsStep(benchmark::State& state) {
  PhysicsWorld world;
  BuildArena(world, MakeArena());
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-kArenaHalf * 0.9f, kArenaHalf * 0.9f);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);

  struct Walker {
    BodyId body;
    glm::vec3 direction;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 200; ++i) {
    BodyDesc d;
    // Half the capsule's height of 2, so its lower end starts at ground level. Nothing keeps a
    // start point out of an arena piece; the settling steps below let such overlaps work
    // themselves out before timing.
    d.position = {coord(rng), 1.0f, coord(rng)};
    d.mass = 50.0f;
    d.collisionDetection = CollisionDetection::Continuous;
    d.interpolate = true;
    // Keeps the capsules upright, as contacts would otherwise tip them over.
    d.constraints = FreezeRotation;
    const BodyId body = world.CreateBody(d);
    ColliderDesc c;
    c.shape = ColliderShapeDesc::Capsule(glm::vec3(0.0f), 0.4f, 2.0f, CapsuleAxis::Y);
    c.position = d.position;
    c.layer = 3;
    c.body = body;
    world.CreateCollider(c);
    // Picks 0, 8, 16 and so on up to 192, which is 25 walkers. The trigger shares the walker's
    // body and so travels with it.
    if (i % 8 == 0) {
      ColliderDesc t;
      t.shape = ColliderShapeDesc::Sphere(glm::vec3(0.0f), 1.5f);
      t.position = d.position;
      t.isTrigger = true;
      t.body = body;
      world.CreateCollider(t);
    }
    // Sine and cosine of one angle give a direction of length 1, so all walkers have the same
    // speed.
    const float a = angle(rng);
    walkers.push_back({body, {std::sin(a), 0.0f, std::cos(a)}});
  }
  for (int i = 0; i < 100; ++i) {
    BodyDesc d;
    // The box is 0.5 high, so at 0.3 it starts 0.05 above the ground and drops onto it.
    d.position = {coord(rng), 0.3f, coord(rng)};
    d.mass = 2.0f;
    const BodyId body = world.CreateBody(d);
    ColliderDesc c;
    c.shape = ColliderShapeDesc::Box(glm::vec3(0.0f), glm::vec3(0.5f));
    c.position = d.position;
    c.body = body;
    world.CreateCollider(c);
  }
  // No body is set, so these 25 stay put; with the 25 on walkers they make the 50 triggers.
  for (int i = 0; i < 25; ++i) {
    ColliderDesc t;
    t.shape = ColliderShapeDesc::Box(glm::vec3(0.0f), {6, 4, 6});
    t.position = {coord(rng), 2.0f, coord(rng)};
    t.isTrigger = true;
    world.CreateCollider(t);
  }
  // One frame of the level, used for both settling and timing. Move requests come first, so that
  // the step that follows carries them out.
  auto walk = [&] {
    for (Walker& w : walkers) {
      const glm::vec3 p = world.BodyPosition(w.body);
      // Turns a walker round once it is beyond 90 on either axis, 10 short of the ground's edge.
      if (std::abs(p.x) > kArenaHalf * 0.9f || std::abs(p.z) > kArenaHalf * 0.9f) w.direction = -w.direction;
      // A speed of 3 per second makes 0.06 per step.
      world.MovePosition(w.body, p + w.direction * (3.0f * kDt));
    }
    world.Step(kDt);
  };
  for (int i = 0; i < 100; ++i) walk();  // settle onto the ground

  std::size_t contacts = 0;
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    walk();
    contacts += world.TriggerContacts().size();
  }
  state.counters["allocs/iter"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["contacts/step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
  // Read once after the loop, not averaged over the steps.
  state.counters["moved/step"] = static_cast<double>(world.MovedBodies().size());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
