/*
 * Checks the geometric queries of PhysicsWorld (sphere casts, rays, overlaps) and the bookkeeping
 * of its colliders against results worked out by hand. A table of single-collider sweeps runs
 * through one parameterised test; the tests after it cover ordering, filtering, buffers, bodies,
 * meshes, scale and error cases. Each test builds its own world, fills it with colliders and
 * queries it directly. Nothing here steps the simulation, so a query has to see creations, moves,
 * layer changes and switches as soon as they are made.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/physics/PhysicsTestHelpers.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyrend {
namespace {

using namespace testing_physics;

// An absolute tolerance. At the 697.5 of the MeshFarAway case neighbouring floats are about 6e-5
// apart, so there it allows little more than one rounding step.
constexpr float kTol = 1e-4f;
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// Compares component by component with EXPECT, so a wrong vector reports each bad axis and the
// test carries on.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A square in the plane y = 0 with sides of 2 * half. By the right-hand rule both triangles are
// wound to face -y, yet casts from above are expected to report +y: the reported normal follows
// the side that is hit, not the winding.
std::shared_ptr<CollisionMesh> GroundQuad(float half) {
  // Two triangles sharing the diagonal through the origin.
  return std::make_shared<CollisionMesh>(
      std::vector<glm::vec3>{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
      std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

// Each case: one collider under a downward sphere cast, with its contact worked out by hand.
struct SweepCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
  // and digits only.
  const char* name;
  ColliderDesc collider;
  glm::vec3 origin;
  float radius;
  // How far the sphere's centre travels until first touch, not how far away the contact point is.
  float distance;
  // The contact on the collider's surface, in world space.
  glm::vec3 point;
  // Unit vector from the contact towards the centre of the stopped sphere. In BoxEdge the centre
  // stops 0.5 to the left and sqrt(0.75) above the edge, which gives (-0.5, 0.866, 0) for radius
  // 1.
  glm::vec3 normal;
};

// Holds no state; it only ties the test body to SweepCase as its parameter type.
class SphereCastExactTest : public ::testing::TestWithParam<SweepCase> {};

// The collider is alone in a fresh world, so exactly one hit is expected, even for a mesh where
// two triangles are touched.
TEST_P(SphereCastExactTest, DistancePointAndNormalMatchTheHandComputedContact) {
  const SweepCase& c = GetParam();
  PhysicsWorld world;
  const ColliderId id = world.CreateCollider(c.collider);
  const auto hits = world.SphereCastAll(c.origin, c.radius, kDown, 1000.0f);
  // Must be an ASSERT: the lines below index hits[0], which does not exist if the cast missed.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, id);
  EXPECT_NEAR(hits[0].distance, c.distance, kTol);
  ExpectVec(hits[0].point, c.point);
  ExpectVec(hits[0].normal, c.normal);
}

// Takes the description by value and returns the changed copy, so calls can be nested inside the
// table of cases.
ColliderDesc Rotated(ColliderDesc d, glm::quat q) {
  d.rotation = q;
  return d;
}

ColliderDesc Scaled(ColliderDesc d, glm::vec3 s) {
  d.scale = s;
  return d;
}

// The collider shares ownership of the mesh; a caller that passes its own pointer keeps a valid
// one, since only the parameter is moved from.
ColliderDesc MeshAt(std::shared_ptr<CollisionMesh> mesh, glm::vec3 position) {
  ColliderDesc d;
  d.shape = ColliderShapeDesc::Mesh(std::move(mesh));
  d.position = position;
  return d;
}

// Height of a unit sphere's centre above a contact 0.5 to the side: sqrt(1 - 0.25).
const float kRoot3Quarter = std::sqrt(0.75f);
// The same for a contact 0.5 off in both x and z: sqrt(1 - 0.25 - 0.25).
const float kRootHalf = std::sqrt(0.5f);

// Distances follow one pattern: start height, less the height of the sphere's centre at contact.
// CapsuleSide gives 10 - (4 + 0.5 + 1) = 4.5, CapsuleCap 10 - (5 + 0.5 + 1) = 3.5, and MeshFarAway
// 400 - (-300 + 2.5) = 697.5. In SphereOffCentre both radii are 1, so the contact lies midway
// between the two centres. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCastExactTest,
    ::testing::Values(
        // A box top at y = 2 under a radius-1 sphere from y = 10: the sphere travels 10 - 1 - 2 = 7.
        SweepCase{"BoxFace", Box({0, 1, 0}, {4, 2, 4}), {0, 10, 0}, 1.0f, 7.0f, {0, 2, 0}, {0, 1, 0}},
        // Edge along z at x = 1, y = 1; the cast line is 0.5 away: contact 1 + sqrt(0.75) above the edge.
        SweepCase{"BoxEdge",
                  Box({2, 0, 0}, {2, 2, 2}),
                  {0.5f, 10, 0},
                  1.0f,
                  10.0f - 1.0f - kRoot3Quarter,
                  {1, 1, 0},
                  {-0.5f, kRoot3Quarter, 0}},
        // Corner (1, 1, 1), horizontally sqrt(0.5) from the cast line.
        SweepCase{"BoxCorner",
                  Box({2, 0, 2}, {2, 2, 2}),
                  {0.5f, 10, 0.5f},
                  1.0f,
                  10.0f - 1.0f - kRootHalf,
                  {1, 1, 1},
                  {-0.5f, kRootHalf, -0.5f}},
        // A cube turned 45 degrees about z offers its ridge at y = sqrt(2).
        SweepCase{"RotatedBoxRidge",
                  Rotated(Box({0, 0, 0}, {2, 2, 2}), AngleAxis(45.0f, {0, 0, 1})),
                  {0, 10, 0},
                  1.0f,
                  10.0f - 1.0f - std::sqrt(2.0f),
                  {0, std::sqrt(2.0f), 0},
                  {0, 1, 0}},
        // Sphere centre 0.5 off the line: centres meet at distance 2, i.e. sqrt(3.75) above it.
        SweepCase{"SphereOffCentre",
                  Sphere({0.5f, 5, 0}, 1.0f),
                  {0, 10, 0},
                  1.0f,
                  5.0f - std::sqrt(3.75f),
                  {0.25f, 5.0f + std::sqrt(3.75f) / 2.0f, 0},
                  {-0.25f, std::sqrt(3.75f) / 2.0f, 0}},
        // A capsule lying along x at y = 4, radius 0.5: the sphere stops 1.5 above its axis.
        SweepCase{"CapsuleSide",
                  Capsule({0, 4, 0}, 0.5f, 3.0f, CapsuleAxis::X),
                  {0, 10, 0},
                  1.0f,
                  4.5f,
                  {0, 4.5f, 0},
                  {0, 1, 0}},
        // An upright capsule: its top cap centre is at 4 + 1.5 - 0.5 = 5.
        SweepCase{"CapsuleCap",
                  Capsule({0, 4, 0}, 0.5f, 3.0f, CapsuleAxis::Y),
                  {0, 10, 0},
                  1.0f,
                  3.5f,
                  {0, 5.5f, 0},
                  {0, 1, 0}},
        // Scale multiplies the size: a unit box scaled (4, 2, 4) has its top at 1.
        SweepCase{"ScaledBox",
                  Scaled(Box({0, 0, 0}, {1, 1, 1}), {4, 2, 4}),
                  {0, 10, 0},
                  1.0f,
                  8.0f,
                  {0, 1, 0},
                  {0, 1, 0}},
        // A ground mesh at y = 0: the cast line runs down the shared diagonal, still one hit.
        SweepCase{
            "MeshDiagonal", MeshAt(GroundQuad(10), {0, 0, 0}), {0, 10, 0}, 1.0f, 9.0f, {0, 0, 0}, {0, 1, 0}},
        // The same mesh far from the origin, to keep precision honest.
        SweepCase{"MeshFarAway",
                  MeshAt(GroundQuad(10), {500, -300, 500}),
                  {500, 400, 500},
                  2.5f,
                  697.5f,
                  {500, -300, 500},
                  {0, 1, 0}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// The colliders are created farthest first, so the expected order can only come from sorting by
// distance.
TEST(SphereCastTest, HitsComeNearestFirstWithExactDistances) {
  PhysicsWorld world;
  const ColliderId box = world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}));
  const ColliderId capsule = world.CreateCollider(Capsule({0, 4, 0}, 0.5f, 3.0f, CapsuleAxis::X));
  const ColliderId sphere = world.CreateCollider(Sphere({0.5f, 6, 0}, 1.0f));
  // Larger than the number of hits; the returned count tells how many entries were filled.
  std::array<CastHit, 8> buffer;
  const int n =
      world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 1000.0f, AllLayers, QueryTriggers::Collide, buffer);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(buffer[0].collider, sphere);
  // The sphere's centre is 4 below the start and 0.5 off the line. The centres meet at distance 2,
  // so the cast stops sqrt(3.75) above it, after about 2.06.
  EXPECT_NEAR(buffer[0].distance, 4.0f - std::sqrt(3.75f), kTol);
  EXPECT_EQ(buffer[1].collider, capsule);
  EXPECT_NEAR(buffer[1].distance, 4.5f, kTol);
  EXPECT_EQ(buffer[2].collider, box);
  EXPECT_NEAR(buffer[2].distance, 7.0f, kTol);
}

// Both remaining spheres stand 3 away from the cast line. With radii 4 + 1 = 5 the cast stops 4
// above their centres (a 3-4-5 triangle), so both distances are 10 - 2 - 4 = 4 and only the ids
// can decide the order.
TEST(SphereCastTest, EqualDistancesComeInIdOrder) {
  PhysicsWorld world;
  // Reuse a slot so that creation order and id order differ.
  const ColliderId first = world.CreateCollider(Sphere({3, 2, 0}, 1.0f));
  const ColliderId second = world.CreateCollider(Sphere({-3, 2, 0}, 1.0f));
  world.DestroyCollider(first);
  const ColliderId third = world.CreateCollider(Sphere({0, 2, 3}, 1.0f));  // takes slot 0
  // The precondition of the test: the collider created last has the lower id. Without it, creation
  // order would pass as well.
  ASSERT_LT(third, second);
  const auto hits = world.SphereCastAll({0, 10, 0}, 4.0f, kDown, 100.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
  EXPECT_EQ(hits[0].collider, third);
  EXPECT_EQ(hits[1].collider, second);
}

// A collider already touched at the start is reported at distance 0 instead of being skipped, as a
// ray does with a convex collider it starts in. Ties at 0 fall back to id order, so the enclosing
// box comes before the grazed sphere.
TEST(SphereCastTest, CollidersTouchingTheStartSphereHitAtZero) {
  PhysicsWorld world;
  const ColliderId around = world.CreateCollider(Box({0, 10, 0}, {4, 4, 4}));   // contains the origin
  const ColliderId grazed = world.CreateCollider(Sphere({1.5f, 10, 0}, 0.6f));  // reaches into the sphere
  const ColliderId below = world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}));
  const auto hits = world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, around);
  // Compared exactly: a start contact is a plain 0, not a small computed distance.
  EXPECT_EQ(hits[0].distance, 0.0f);
  // There is no surface to take a normal from when the origin is inside, so the expected normal is
  // the reverse of the cast direction and the point is the cast origin.
  ExpectVec(hits[0].normal, {0, 1, 0});
  ExpectVec(hits[0].point, {0, 10, 0});
  EXPECT_EQ(hits[1].collider, grazed);
  EXPECT_EQ(hits[1].distance, 0.0f);
  // The nearest point of the grazed sphere to the start: 1.5 - 0.6 = 0.9 along x.
  ExpectVec(hits[1].point, {0.9f, 10, 0});
  EXPECT_EQ(hits[2].collider, below);
  EXPECT_NEAR(hits[2].distance, 7.0f, kTol);
}

// The sphere needs to travel exactly 10 - 1 - 2 = 7, so a limit of 7 still hits and 6.99 does not.
// The last cast passes a direction of length 5 and must still measure 7 in world units, not 7 / 5
// = 1.4.
TEST(SphereCastTest, MaxDistanceIsInclusiveAndCutsBeyond) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}));
  EXPECT_EQ(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 7.0f).size(), 1u);
  EXPECT_TRUE(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 6.99f).empty());
  // Direction needs no normalising.
  EXPECT_NEAR(world.SphereCastAll({0, 10, 0}, 1.0f, {0, -5, 0}, 100.0f)[0].distance, 7.0f, kTol);
}

// Four slabs stacked under the cast, with tops at 2, 3.5, 5.5 and 7.5. A hit has to pass the layer
// mask, the trigger setting and the enabled flag together.
TEST(SphereCastTest, LayerMaskTriggersAndDisabledCollidersFilterHits) {
  PhysicsWorld world;
  const ColliderId onOne = world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}, 1));
  const ColliderId onTwo = world.CreateCollider(Box({0, 3, 0}, {4, 1, 4}, 3));
  const ColliderId trigger = world.CreateCollider(Box({0, 5, 0}, {4, 1, 4}, 1, true));
  const ColliderId off = world.CreateCollider(Box({0, 7, 0}, {4, 1, 4}, 1));
  // The topmost slab is the one switched off, so it would lead the list if the flag were ignored.
  world.SetEnabled(off, false);

  // Captures the world by reference, so each call sees the switches and layer changes made since
  // the last one.
  auto ids = [&](LayerBits mask, QueryTriggers triggers) {
    std::vector<ColliderId> out;
    for (const CastHit& h : world.SphereCastAll({0, 20, 0}, 0.5f, kDown, 100.0f, mask, triggers))
      out.push_back(h.collider);
    return out;
  };
  EXPECT_EQ(ids(AllLayers, QueryTriggers::Collide), (std::vector<ColliderId>{trigger, onTwo, onOne}));
  EXPECT_EQ(ids(AllLayers, QueryTriggers::Ignore), (std::vector<ColliderId>{onTwo, onOne}));
  EXPECT_EQ(ids(LayerBit(1), QueryTriggers::Collide), (std::vector<ColliderId>{trigger, onOne}));
  EXPECT_EQ(ids(LayerBit(3), QueryTriggers::Collide), (std::vector<ColliderId>{onTwo}));
  world.SetEnabled(off, true);
  EXPECT_EQ(ids(LayerBit(1), QueryTriggers::Ignore), (std::vector<ColliderId>{off, onOne}));
  // Moving the slab to another layer takes it out of the mask for the next query, with no need to
  // recreate it.
  world.SetLayer(off, 3);
  EXPECT_EQ(ids(LayerBit(1), QueryTriggers::Ignore), (std::vector<ColliderId>{onOne}));
}

// The mask is left to its default in the first two queries, which both miss. The last cast names
// AllLayers and hits, which proves that the box really is in the path.
TEST(SphereCastTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}, IgnoreRaycastLayer));
  EXPECT_TRUE(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f).empty());
  EXPECT_FALSE(world.Raycast({0, 10, 0}, kDown, 100.0f).has_value());
  EXPECT_EQ(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f, AllLayers).size(), 1u);
}

// Ten spheres at heights 0, 3, ... 27, created from the bottom up, so the nearest ones come last.
// Keeping the first three in creation order would fail: the nearest three are at 27, 24 and 21,
// giving distances 71.5, 74.5 and 77.5.
TEST(SphereCastTest, ASmallBufferKeepsTheNearestHits) {
  PhysicsWorld world;
  for (int i = 0; i < 10; ++i) world.CreateCollider(Sphere({0, float(i) * 3.0f, 0}, 1.0f));
  std::array<CastHit, 3> buffer;
  const int n =
      world.SphereCastAll({0, 100, 0}, 0.5f, kDown, 1000.0f, AllLayers, QueryTriggers::Collide, buffer);
  // The count is that of the entries written, not of the ten colliders in the path.
  ASSERT_EQ(n, 3);
  EXPECT_NEAR(buffer[0].distance, 100.0f - 27.0f - 1.5f, kTol);
  EXPECT_NEAR(buffer[1].distance, 100.0f - 24.0f - 1.5f, kTol);
  EXPECT_NEAR(buffer[2].distance, 100.0f - 21.0f - 1.5f, kTol);
}

// A crowd of mixed shapes, some on bodies, some rotated, some at equal heights, some touching the start
// sphere: however small the buffer, it holds exactly the nearest hits of the whole cast, in the same order.
TEST(SphereCastTest, ABoundedCastKeepsExactlyTheFrontOfTheFullCast) {
  PhysicsWorld world;
  // A fixed seed gives the same sequence of numbers on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  // A small linear congruential generator that relies on unsigned wrap-around. Dropping the low 8
  // bits leaves 24, which a float holds exactly, before scaling to the range from lo to hi.
  auto next = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 120; ++i) {
    // Every seventh shape is put at y = 2 to provoke equal distances, where the order depends on
    // the ids.
    const glm::vec3 at(next(-4, 4), i % 7 == 0 ? 2.0f : next(0, 9), next(-4, 4));
    ColliderDesc d;
    switch (i % 4) {
      case 0:
        d = Box(at, {next(0.2f, 2), next(0.2f, 2), next(0.2f, 2)});
        // The fixed 1 in the axis keeps it from being a zero vector, which could not be
        // normalised.
        d.rotation = glm::angleAxis(next(0, 3), glm::normalize(glm::vec3(next(-1, 1), 1, next(-1, 1))));
        break;
      case 1:
        d = Sphere(at, next(0.2f, 1));
        break;
      case 2:
        // The height is at least 1.5 and the radius at most 0.6, so the two caps (1.2 together)
        // always fit.
        d = Capsule(at, next(0.2f, 0.6f), next(1.5f, 3), CapsuleAxis::Y);
        break;
      // This case makes two colliders on one body: the sphere here and the box after the switch.
      // With 30 such rounds out of 120 the world holds 150 colliders.
      default: {
        const BodyId body = world.CreateBody(Kinematic(at));
        world.CreateCollider(OnBody(Sphere(at + glm::vec3(0, 1, 0), 0.4f), body));
        d = OnBody(Box(at, {1, 1, 1}), body);
        break;
      }
    }
    world.CreateCollider(d);
  }
  // The start sphere of radius 3 reaches down to y = 6.5, into the crowd, so some hits are at
  // distance 0.
  const glm::vec3 origin(0.3f, 9.5f, -0.2f);
  const std::vector<CastHit> all = world.SphereCastAll(origin, 3.0f, kDown, 20.0f);
  // More than 64 hits are needed, or the buffer of 64 below would not cut anything off.
  ASSERT_GT(all.size(), 64u);
  ASSERT_EQ(all.front().distance, 0.0f);
  // Three sizes shorter than the full result, and one with room to spare that must return only
  // what there is.
  for (const std::size_t size : {std::size_t{1}, std::size_t{5}, std::size_t{64}, all.size() + 3}) {
    SCOPED_TRACE(size);
    std::vector<CastHit> buffer(size);
    const int n = world.SphereCastAll(origin, 3.0f, kDown, 20.0f, AllLayers, QueryTriggers::Collide, buffer);
    ASSERT_EQ(static_cast<std::size_t>(n), std::min(size, all.size()));
    for (int i = 0; i < n; ++i) {
      // The full cast is the reference. Ids and distances are compared exactly, so a bounded cast
      // may not settle ties differently or compute a distance another way.
      EXPECT_EQ(buffer[static_cast<std::size_t>(i)].collider, all[static_cast<std::size_t>(i)].collider) << i;
      EXPECT_EQ(buffer[static_cast<std::size_t>(i)].distance, all[static_cast<std::size_t>(i)].distance) << i;
    }
  }
}

// Two colliders on the same body give two hits, each naming that body; they are not merged into
// one.
TEST(SphereCastTest, CollidersOnBodiesReportTheirBodyOncePerCollider) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(Kinematic({0, 0, 0}));
  const ColliderId lower = world.CreateCollider(OnBody(Box({0, 0, 0}, {2, 2, 2}), body));
  const ColliderId upper = world.CreateCollider(OnBody(Sphere({0, 3, 0}, 1.0f), body));
  const ColliderId ground = world.CreateCollider(Box({0, -5, 0}, {10, 2, 10}));
  const auto hits = world.SphereCastAll({0, 10, 0}, 0.5f, kDown, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, upper);
  EXPECT_EQ(hits[0].body, body);
  // The sphere on top ends at y = 4, so the cast travels 10 - 4 - 0.5 = 5.5.
  EXPECT_NEAR(hits[0].distance, 10.0f - 4.0f - 0.5f, kTol);
  EXPECT_EQ(hits[1].collider, lower);
  EXPECT_EQ(hits[1].body, body);
  EXPECT_EQ(hits[2].collider, ground);
  // A collider that belongs to no body reports the none id.
  EXPECT_TRUE(hits[2].body.IsNone());
  // Moving the body moves its colliders for the very next query.
  world.SetBodyPosition(body, {0, 2, 0});
  EXPECT_NEAR(world.SphereCastAll({0, 10, 0}, 0.5f, kDown, 100.0f)[0].distance, 10.0f - 6.0f - 0.5f, kTol);
}

// A negative radius or length counts as out of range; a zero direction or a NaN coordinate is an
// invalid argument. Infinity is accepted as a length.
TEST(SphereCastTest, BadArgumentsAreRejected) {
  PhysicsWorld world;
  EXPECT_THROW(world.SphereCastAll({0, 0, 0}, -1.0f, kDown, 10.0f), ArgumentOutOfRangeError);
  EXPECT_THROW(world.SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 0}, 10.0f), ArgumentError);
  EXPECT_THROW(world.SphereCastAll({0, 0, 0}, 1.0f, kDown, -1.0f), ArgumentOutOfRangeError);
  EXPECT_THROW(world.SphereCastAll({NAN, 0, 0}, 1.0f, kDown, 1.0f), ArgumentError);
  // An endless cast is fine.
  EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, 1.0f, kDown, INFINITY).empty());
}

// The ray runs along y = 5, above the low box whose top is at 2, and meets the tall box at x = 5 -
// 1 = 4. A limit of 3.9 falls just short and yields an empty result.
TEST(RaycastTest, ReturnsTheNearestHitWithItsFaceNormal) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}));
  const ColliderId side = world.CreateCollider(Box({5, 5, 0}, {2, 20, 2}));
  const auto hit = world.Raycast({0, 5, 0}, {1, 0, 0}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, side);
  EXPECT_NEAR(hit->distance, 4.0f, kTol);
  ExpectVec(hit->point, {4, 5, 0});
  ExpectVec(hit->normal, {-1, 0, 0});
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {1, 0, 0}, 3.9f).has_value());
}

// The ray starts inside both the box (y 8 to 12) and the sphere (y 7 to 13) and reports neither,
// only the box below at 10 - 2 = 8. Started from y = 20 it enters the sphere at 13 and the box at
// 12, giving 7 and 8.
TEST(RaycastTest, ARayDoesNotHitTheConvexColliderItStartsIn) {
  PhysicsWorld world;
  const ColliderId around = world.CreateCollider(Box({0, 10, 0}, {4, 4, 4}));
  const ColliderId sphere = world.CreateCollider(Sphere({0, 10, 0}, 3.0f));
  const ColliderId below = world.CreateCollider(Box({0, 1, 0}, {4, 2, 4}));
  const auto hits = world.RaycastAll({0, 10, 0}, kDown, 100.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, below);
  EXPECT_NEAR(hits[0].distance, 8.0f, kTol);
  // From outside both are hit, in order.
  const auto fromAbove = world.RaycastAll({0, 20, 0}, kDown, 100.0f);
  ASSERT_EQ(fromAbove.size(), 3u);
  EXPECT_EQ(fromAbove[0].collider, sphere);
  EXPECT_NEAR(fromAbove[0].distance, 7.0f, kTol);
  EXPECT_EQ(fromAbove[1].collider, around);
  EXPECT_NEAR(fromAbove[1].distance, 8.0f, kTol);
}

// Both rays meet the quad on its diagonal x = z, where the two triangles join, and still get one
// hit. The normal faces the side the ray comes from: +y from above, -y from below.
TEST(RaycastTest, MeshTrianglesAreTwoSidedAndAnsweredOncePerMesh) {
  PhysicsWorld world;
  auto mesh = GroundQuad(5);
  ColliderDesc d = MeshAt(mesh, {0, 2, 0});
  const ColliderId ground = world.CreateCollider(d);
  const auto down = world.RaycastAll({0, 10, 0}, kDown, 100.0f);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].collider, ground);
  EXPECT_NEAR(down[0].distance, 8.0f, kTol);
  ExpectVec(down[0].normal, {0, 1, 0});
  const auto up = world.RaycastAll({1, -10, 1}, {0, 1, 0}, 100.0f);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_NEAR(up[0].distance, 12.0f, kTol);
  ExpectVec(up[0].normal, {0, -1, 0});
}

// Touching counts as overlapping: the first box's face is exactly 1.5 away. Results come by id,
// not by distance, so the trigger, which is nearest at 0.9, is listed last.
TEST(OverlapTest, SphereFindsWhatItTouchesInIdOrder) {
  PhysicsWorld world;
  const ColliderId near = world.CreateCollider(Box({2.5f, 0, 0}, {2, 2, 2}));  // face at x = 1.5
  const ColliderId edge = world.CreateCollider(Box({2, 2, 0}, {2, 2, 2}));     // edge 1.414 away
  world.CreateCollider(Box({2.1f, 2.1f, 0}, {2, 2, 2}));                       // edge 1.556 away
  const ColliderId capsule = world.CreateCollider(Capsule({0, -3, 0}, 0.5f, 4.0f, CapsuleAxis::X));
  const ColliderId trigger = world.CreateCollider(Sphere({-1, 0, 0}, 0.1f, 0, true));
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f), (std::vector<ColliderId>{near, edge, trigger}));
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f, AllLayers, QueryTriggers::Ignore),
            (std::vector<ColliderId>{near, edge}));
  // At radius 2.5 the third box joins in, named by its slot since its id was not kept, and so does
  // the capsule, whose side is exactly 3 - 0.5 = 2.5 away.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.5f, AllLayers, QueryTriggers::Ignore),
            (std::vector<ColliderId>{near, edge, ColliderId{2, 0}, capsule}));
}

// The size passed to OverlapBox is half extents: 1.6 along x reaches the sphere, which begins at
// 1.5. Turned about y, 1.85 reaches the box face at z = 1.8, while the 0.1 now along x stays clear
// of the sphere.
TEST(OverlapTest, BoxRespectsItsRotation) {
  PhysicsWorld world;
  const ColliderId a = world.CreateCollider(Sphere({2.0f, 0, 0}, 0.5f));
  const ColliderId b = world.CreateCollider(Box({0, 0, 2.0f}, {0.4f, 0.4f, 0.4f}));
  // A long thin box along x reaches a; turned 90 degrees about y it reaches b instead.
  EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1.6f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0)),
            (std::vector<ColliderId>{a}));
  EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1.85f, 0.1f, 0.1f}, AngleAxis(90.0f, {0, 1, 0})),
            (std::vector<ColliderId>{b}));
  // The query box's corner at 45 degrees, against a box face.
  world.CreateCollider(Box({0, 0, 10}, {1, 1, 1}));
  // The turned corner reaches 8.2 + sqrt(2) = 9.61, past the face at 9.5; unturned, the box would
  // end at 9.2.
  EXPECT_EQ(world.OverlapBox({0, 0, 8.2f}, {1, 1, 1}, AngleAxis(45.0f, {0, 1, 0})).size(), 1u);
  EXPECT_EQ(world.OverlapBox({0, 0, 8.0f}, {1, 1, 1}, glm::quat(1, 0, 0, 0)).size(), 0u);
}

// All five spheres overlap but only three fit. The lowest ids are kept, not the nearest: sphere 0
// is in the result although sphere 3 is closer to the centre at x = 2.
TEST(OverlapTest, NonAllocatingFormFillsTheCallersBuffer) {
  PhysicsWorld world;
  for (int i = 0; i < 5; ++i) world.CreateCollider(Sphere({float(i), 0, 0}, 0.4f));
  std::array<ColliderId, 3> buffer;
  EXPECT_EQ(world.OverlapSphere({2, 0, 0}, 10.0f, AllLayers, QueryTriggers::Collide, buffer), 3);
  EXPECT_EQ(buffer[0], (ColliderId{0, 0}));
  EXPECT_EQ(buffer[2], (ColliderId{2, 0}));
}

// The triangle lies in the plane y = z. The point (3, 3, 0) is inside its bounds but 3 / sqrt(2) =
// 2.12 from that plane, out of reach of both queries; (1, 0.2, 0.2) lies on the triangle itself.
TEST(OverlapTest, MeshOverlapsTestTrianglesNotBounds) {
  PhysicsWorld world;
  // A single slanted triangle: its bounds contain the query, the triangle does not reach it.
  auto mesh = std::make_shared<CollisionMesh>(std::vector<glm::vec3>{{0, 0, 0}, {4, 0, 0}, {0, 4, 4}},
                                              std::vector<std::uint32_t>{0, 1, 2});
  ColliderDesc d;
  d.shape = ColliderShapeDesc::Mesh(mesh);
  const ColliderId id = world.CreateCollider(d);
  EXPECT_TRUE(world.OverlapSphere({3, 3, 0}, 0.5f).empty());
  EXPECT_TRUE(world.OverlapBox({3, 3, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0)).empty());
  EXPECT_EQ(world.OverlapSphere({1, 0.2f, 0.2f}, 0.5f), (std::vector<ColliderId>{id}));
  EXPECT_EQ(world.OverlapBox({1, 0.2f, 0.2f}, glm::vec3(0.3f), glm::quat(1, 0, 0, 0)),
            (std::vector<ColliderId>{id}));
}

// A zero scale is accepted at creation and the collider stays valid; queries simply pass it by.
// One zero axis is enough for that. At scale 0.5 the box is 1 high around y = 1, so its top is at
// 1.5 and the cast travels 7.5.
TEST(ColliderTest, ZeroScaleIsNeverHitUntilItGrowsAgain) {
  PhysicsWorld world;
  ColliderDesc d = Box({0, 1, 0}, {4, 2, 4});
  d.scale = glm::vec3(0.0f);
  const ColliderId id = world.CreateCollider(d);
  EXPECT_TRUE(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 1, 0}, 1.0f).empty());
  world.SetColliderPose(id, {0, 1, 0}, glm::quat(1, 0, 0, 0), {1, 0, 1});  // one axis still zero
  EXPECT_TRUE(world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f).empty());
  world.SetColliderPose(id, {0, 1, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f});
  const auto hits = world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 10.0f - 1.0f - 1.5f, kTol);
}

// A quarter turn about y swaps the box's x and z sizes, so its half extents become (2, 1, 1)
// around (1, 2, 3).
TEST(ColliderTest, WorldBoundsFollowPoseScaleAndShape) {
  PhysicsWorld world;
  ColliderDesc box = Box({1, 2, 3}, {2, 2, 4});
  box.rotation = AngleAxis(90.0f, {0, 1, 0});
  const Aabb b = world.WorldBounds(world.CreateCollider(box));
  ExpectVec(b.min, {-1, 1, 2});
  ExpectVec(b.max, {3, 3, 4});
  ColliderDesc capsule = Capsule({0, 0, 0}, 0.5f, 3.0f, CapsuleAxis::Y);
  capsule.shape.center = {0, 1, 0};
  // The radius takes the larger of the two scales across the axis: x is 2 and z is 1, yet the
  // bounds reach 1 along both.
  capsule.scale = {2, 1, 1};
  const Aabb c = world.WorldBounds(world.CreateCollider(capsule));
  ExpectVec(c.min, {-1, -0.5f, -1});  // radius 0.5 x 2 = 1 fills the height of 3
  ExpectVec(c.max, {1, 2.5f, 1});
  EXPECT_NEAR(c.Size().y, 3.0f, kTol);
}

// A destroyed collider's slot is used again, but its old id stays invalid, so code holding it
// cannot change or destroy the new occupant by mistake.
TEST(ColliderTest, StaleIdsAndBadDescriptionsAreRejected) {
  PhysicsWorld world;
  const ColliderId id = world.CreateCollider(Sphere({0, 0, 0}, 1.0f));
  world.DestroyCollider(id);
  EXPECT_FALSE(world.IsValid(id));
  EXPECT_THROW(world.SetEnabled(id, false), MissingReferenceError);
  const ColliderId reused = world.CreateCollider(Sphere({0, 0, 0}, 1.0f));
  EXPECT_EQ(reused.index, id.index);
  EXPECT_THROW(world.DestroyCollider(id), MissingReferenceError);
  EXPECT_TRUE(world.IsValid(reused));

  EXPECT_THROW(world.CreateCollider(Sphere({0, 0, 0}, -1.0f)), ArgumentOutOfRangeError);
  // Layer 32 is one past the last layer.
  EXPECT_THROW(world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 32)), ArgumentOutOfRangeError);
  EXPECT_THROW(world.CreateCollider(Box({NAN, 0, 0}, {1, 1, 1})), ArgumentError);
  ColliderDesc mesh;
  mesh.shape.kind = ColliderShape::Mesh;
  // A mesh collider needs a mesh; here only the kind was set.
  EXPECT_THROW(world.CreateCollider(mesh), ArgumentNullError);
  // Two indices do not make a triangle; in the next line the third index points past the only
  // vertex.
  EXPECT_THROW(CollisionMesh({{0, 0, 0}}, {0, 0}), ArgumentError);
  EXPECT_THROW(CollisionMesh({{0, 0, 0}}, {0, 0, 1}), ArgumentError);
}

// Looking up an unknown name gives -1 instead of throwing, and a mask built from names leaves
// unknown ones out. Layer numbers outside the range do throw.
TEST(LayerTest, NamesResolveToLayersAndMasks) {
  PhysicsWorld world;
  EXPECT_EQ(world.LayerFromName("Default"), 0);
  EXPECT_EQ(world.LayerFromName("Ignore Raycast"), IgnoreRaycastLayer);
  world.SetLayerName(8, "Monsters");
  world.SetLayerName(9, "Helicopter");
  EXPECT_EQ(world.LayerFromName("Monsters"), 8);
  EXPECT_EQ(world.LayerFromName("Nothing"), -1);
  EXPECT_EQ(world.LayerFromName(""), -1);
  EXPECT_EQ(world.LayerName(9), "Helicopter");
  EXPECT_EQ(world.LayerMaskFromNames({"Monsters", "Helicopter", "Nothing"}), LayerBit(8) | LayerBit(9));
  EXPECT_THROW(world.SetLayerName(-1, "x"), ArgumentOutOfRangeError);
  EXPECT_THROW(world.LayerName(32), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace skyrend
