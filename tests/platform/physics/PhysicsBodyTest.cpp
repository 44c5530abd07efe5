/*
 * Exercises rigid bodies directly on PhysicsWorld, without scene objects or components. Each test
 * builds its own world, adds colliders and bodies, advances time with Step and reads the outcome
 * back through the ids it was given. Requests such as forces, moves and teleports are checked both
 * before and after a step, because some show at once and others only when the step runs. Where
 * there is a floor with its top at y = 0, a ball of radius 0.5 or a unit box comes to rest with
 * its centre at 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/physics/PhysicsTestHelpers.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyrend {
namespace {

using namespace testing_physics;

constexpr float kDt = 0.02f;

// Rounds to whole steps, because truncating would lose one whenever the quotient lands just below
// an integer. One second is 50 steps.
void StepFor(PhysicsWorld& world, float seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.Step(kDt);
}

TEST(BodyTest, ADynamicBodyFallsUnderGravityAndOnlyWithIt) {
  PhysicsWorld world;
  const BodyId falling = SphereBody(world, Dynamic({0, 100, 0}), 0.5f);
  BodyDesc floating = Dynamic({5, 100, 0});
  floating.useGravity = false;
  const BodyId still = SphereBody(world, floating, 0.5f);
  StepFor(world, 1.0f);
  // Semi-implicit Euler: v = g t, y = y0 + g dt^2 n (n + 1) / 2 after n steps.
  EXPECT_NEAR(world.LinearVelocity(falling).y, -9.81f, 1e-3f);
  // With n = 50 the drop is 9.81 * 0.0004 * 1275 = 5.003, where the exact parabola gives 4.905, so
  // the tolerance is tight enough to pin the integration scheme.
  EXPECT_NEAR(world.BodyPosition(falling).y, 100.0f - 9.81f * kDt * kDt * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(world.BodyPosition(still), glm::vec3(5, 100, 0));
  // Gravity switched on late must not make up for the second already spent floating: after one
  // step the body has only -2 * 0.02 = -0.04 along z and nothing along y.
  world.SetUseGravity(still, true);
  world.SetGravity({0, 0, -2});
  world.Step(kDt);
  EXPECT_NEAR(world.LinearVelocity(still).z, -2.0f * kDt, 1e-5f);
  EXPECT_NEAR(world.LinearVelocity(still).y, 0.0f, 1e-5f);
}

TEST(BodyTest, ABodyComesToRestOnTheGroundAndFallsAsleep) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
  const BodyId box = BoxBody(world, Dynamic({0, 2, 0}), {1, 1, 1});
  StepFor(world, 4.0f);
  EXPECT_NEAR(world.BodyPosition(box).y, 0.5f, 0.02f);
  EXPECT_TRUE(world.IsSleeping(box));
  // A sleeping body is not reported as moved, so code that copies poses from this list does no
  // work for it.
  EXPECT_TRUE(world.MovedBodies().empty());
  world.AddForce(box, {0, 5, 0}, ForceMode::Impulse);
  EXPECT_FALSE(world.IsSleeping(box));
}

TEST(BodyTest, ASleepingBodyWakesWhenWhatHeldItGoes) {
  PhysicsWorld world;
  // The real floor has its top at y = -10, far enough down that a body losing its support has room
  // to fall past the thresholds below.
  world.CreateCollider(Box({0, -10.5f, 0}, {20, 1, 20}));
  const ColliderId barrel = world.CreateCollider(Box({0, -0.5f, 0}, {2, 1, 2}));
  const ColliderId plank = world.CreateCollider(Box({5, -0.5f, 0}, {2, 1, 2}));
  const BodyId onBarrel = BoxBody(world, Dynamic({0, 0.5f, 0}), {1, 1, 1});
  const BodyId onPlank = BoxBody(world, Dynamic({5, 0.5f, 0}), {1, 1, 1});
  // This box stands on the first one and never touches the barrel, so its fall shows that the
  // waking reaches up the stack.
  const BodyId onBody = BoxBody(world, Dynamic({0, 1.5f, 0}), {1, 1, 1});
  StepFor(world, 4.0f);
  ASSERT_TRUE(world.IsSleeping(onBarrel));
  ASSERT_TRUE(world.IsSleeping(onPlank));
  world.DestroyCollider(barrel);
  // Both ways of losing a support are covered: the barrel is destroyed, while the plank still
  // exists but is moved. A sleeping body is not simulated, so unless these calls wake it, it would
  // hang in the air. In one second a free fall covers about 5 units.
  world.SetColliderPose(plank, {5, -0.5f, 8}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f));  // slid away
  StepFor(world, 1.0f);
  EXPECT_LT(world.BodyPosition(onBarrel).y, -2.0f);
  EXPECT_LT(world.BodyPosition(onBody).y, -1.0f);
  EXPECT_LT(world.BodyPosition(onPlank).y, -2.0f);
}

TEST(BodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  PhysicsWorld world;
  BodyDesc d = Dynamic({0, 0, 0}, 2.0f);
  d.useGravity = false;
  d.angularDrag = 0.0f;
  const BodyId body = SphereBody(world, d, 0.5f);
  world.AddForce(body, {4, 0, 0}, ForceMode::Impulse);  // at once: 4 / 2
  EXPECT_NEAR(world.LinearVelocity(body).x, 2.0f, 1e-6f);
  world.AddForce(body, {0, 3, 0}, ForceMode::VelocityChange);  // at once, mass ignored
  EXPECT_NEAR(world.LinearVelocity(body).y, 3.0f, 1e-6f);
  world.AddForce(body, {0, 0, 10}, ForceMode::Force);         // over the step: 10 / 2 * dt
  world.AddForce(body, {0, 0, 10}, ForceMode::Acceleration);  // over the step: 10 * dt
  world.Step(kDt);
  EXPECT_NEAR(world.LinearVelocity(body).z, (5.0f + 10.0f) * kDt, 1e-5f);
  world.Step(kDt);  // forces last one step only
  EXPECT_NEAR(world.LinearVelocity(body).z, (5.0f + 10.0f) * kDt, 1e-5f);
  // Inertia is left out just as mass is for the linear mode, and the change reads back before any
  // step.
  world.AddTorque(body, {0, 7, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(world.AngularVelocity(body).y, 7.0f, 1e-6f);
}

TEST(BodyTest, DragSlowsEachStepByItsRate) {
  PhysicsWorld world;
  BodyDesc d = Dynamic({0, 0, 0});
  d.useGravity = false;
  d.drag = 5.0f;
  const BodyId body = SphereBody(world, d, 0.5f);
  world.SetLinearVelocity(body, {10, 0, 0});
  world.Step(kDt);
  // The damping is linear in the step: 10 * (1 - 0.1) = 9.0. An exponential decay would give 9.048
  // and fail here.
  EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f * (1.0f - 5.0f * kDt), 1e-4f);
}

TEST(BodyTest, FrozenAxesDoNotMove) {
  PhysicsWorld world;
  BodyDesc d = Dynamic({0, 10, 0});
  // Only x and the rotations are frozen. The push along z must still carry the body about 5 * 0.5
  // = 2.5 units, and gravity must still pull it down, while x and the spin stay exactly zero
  // despite the push and the torque.
  d.constraints = FreezePositionX | FreezeRotation;
  const BodyId body = SphereBody(world, d, 0.5f);
  world.AddForce(body, {5, 0, 5}, ForceMode::VelocityChange);
  world.AddTorque(body, {1, 1, 1}, ForceMode::VelocityChange);
  StepFor(world, 0.5f);
  const glm::vec3 p = world.BodyPosition(body);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_GT(p.z, 2.0f);
  EXPECT_LT(p.y, 10.0f);
  EXPECT_EQ(world.AngularVelocity(body), glm::vec3(0.0f));
}

TEST(BodyTest, MoveRequestsReadBackAtOnceAndLandWithTheStep) {
  PhysicsWorld world;
  const BodyId kinematic = SphereBody(world, Kinematic({0, 0, 0}), 0.5f);
  world.MovePosition(kinematic, {1, 2, 3});
  world.MoveRotation(kinematic, AngleAxis(90.0f, {0, 1, 0}));
  // The requested pose reads back although no step has run, so a caller can build its next move on
  // the last one it asked for.
  EXPECT_EQ(world.BodyPosition(kinematic), glm::vec3(1, 2, 3));
  world.Step(kDt);
  EXPECT_EQ(world.BodyPosition(kinematic), glm::vec3(1, 2, 3));
  EXPECT_NEAR(glm::dot(world.BodyRotation(kinematic), AngleAxis(90.0f, {0, 1, 0})), 1.0f, 1e-5f);
  // The body is listed once as moved by the step, even though its pose already read as the target
  // beforehand.
  ASSERT_EQ(world.MovedBodies().size(), 1u);
  EXPECT_EQ(world.MovedBodies()[0], kinematic);
  world.Step(kDt);  // nothing asked: a kinematic body stays
  EXPECT_EQ(world.BodyPosition(kinematic), glm::vec3(1, 2, 3));
  EXPECT_TRUE(world.MovedBodies().empty());

  // A dynamic body is set there at the start of the step, then simulated from there.
  BodyDesc d = Dynamic({10, 0, 0});
  const BodyId dynamic = SphereBody(world, d, 0.5f);
  world.MovePosition(dynamic, {10, 50, 0});
  EXPECT_EQ(world.BodyPosition(dynamic), glm::vec3(10, 50, 0));
  world.Step(kDt);
  // Only one step of gravity, 9.81 * 0.0004 = 0.0039, separates the result from the target. Had
  // the 50-unit jump counted as motion, the body would carry a huge velocity instead.
  EXPECT_NEAR(world.BodyPosition(dynamic).y, 50.0f - 9.81f * kDt * kDt, 1e-4f);
}

TEST(BodyTest, AKinematicMovePushesDynamicBodiesAndIgnoresForces) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {40, 1, 40}));
  const BodyId crate = BoxBody(world, Dynamic({0, 0.5f, 0}), {1, 1, 1});
  const BodyId pusher = BoxBody(world, Kinematic({-2, 0.5f, 0}), {1, 1, 1});
  StepFor(world, 0.5f);
  world.AddForce(pusher, {1000, 0, 0}, ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_EQ(world.BodyPosition(pusher), glm::vec3(-2, 0.5f, 0));
  for (int i = 1; i <= 100; ++i) {
    // The target is computed from i and not added up, so rounding does not build up over the
    // steps. It ends at -2 + 3 * 0.02 * 100 = 4.
    world.MovePosition(pusher, {-2.0f + 3.0f * kDt * float(i), 0.5f, 0});  // 3 units per second
    world.Step(kDt);
  }
  EXPECT_NEAR(world.BodyPosition(pusher).x, 4.0f, 1e-4f);
  // Two unit boxes touch with their centres 1 apart, so the crate belongs near 5. The bound leaves
  // 0.2 for overlap in the contact.
  EXPECT_GT(world.BodyPosition(crate).x, 4.8f);  // shoved ahead of it
}

TEST(BodyTest, SwitchingKinematicAtRunTimeHoldsThenReleasesTheBody) {
  PhysicsWorld world;
  const BodyId body = SphereBody(world, Dynamic({0, 100, 0}), 0.5f);
  StepFor(world, 0.5f);
  // By now the body falls at about 4.9 units per second. That speed must be dropped here and not
  // kept for the release: the step after SetKinematic(false) may show one step of gravity, 0.196,
  // and no more.
  world.SetKinematic(body, true);
  const glm::vec3 held = world.BodyPosition(body);
  StepFor(world, 0.5f);
  EXPECT_EQ(world.BodyPosition(body), held);
  EXPECT_EQ(world.LinearVelocity(body), glm::vec3(0.0f));
  world.SetKinematic(body, false);
  world.Step(kDt);
  EXPECT_NEAR(world.LinearVelocity(body).y, -9.81f * kDt, 1e-4f);  // from rest
  EXPECT_LT(world.BodyPosition(body).y, held.y);
}

TEST(BodyTest, TheLayerMatrixLetsBodiesPassThroughWhatTheyMustNotHit) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}, 2));
  const BodyId ghost = SphereBody(world, Dynamic({0, 2, 0}), 0.5f, 1);
  const BodyId solid = SphereBody(world, Dynamic({3, 2, 0}), 0.5f, 3);
  world.SetLayerCollision(1, 2, false);
  // Set as (1, 2) and read as (2, 1): the matrix is symmetric, so the order of the layers does not
  // matter.
  EXPECT_FALSE(world.GetLayerCollision(2, 1));
  StepFor(world, 1.0f);
  EXPECT_LT(world.BodyPosition(ghost).y, -1.0f);
  // The control case: layer 3 was not touched, so this ball lands on the same floor the other one
  // falls through.
  EXPECT_NEAR(world.BodyPosition(solid).y, 0.5f, 0.02f);
}

TEST(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  PhysicsWorld world;
  world.SetGravity({0, 0, 0});
  world.CreateCollider(Box({5, 0, 0}, {0.1f, 10, 10}));
  float lane = -4.0f;  // each shot in a lane of its own: a destroyed body leaves its collider behind
  auto fire = [&](CollisionDetection mode) {
    lane += 2.0f;
    BodyDesc d = Dynamic({0, 0, lane});
    d.collisionDetection = mode;
    const BodyId bullet = SphereBody(world, d, 0.1f);
    // The wall fills x from 4.95 to 5.05, so a step from 0 to 8 jumps clean over it. A discrete
    // check looks only at the end poses, finds no overlap and lets the bullet reach 16 after two
    // steps.
    world.SetLinearVelocity(bullet, {400, 0, 0});  // 8 units per step
    world.Step(kDt);
    world.Step(kDt);
    const float x = world.BodyPosition(bullet).x;
    world.DestroyBody(bullet);
    return x;
  };
  EXPECT_GT(fire(CollisionDetection::Discrete), 10.0f);
  EXPECT_LT(fire(CollisionDetection::Continuous), 5.0f);
  EXPECT_LT(fire(CollisionDetection::ContinuousSpeculative), 5.0f);
}

TEST(BodyTest, ContinuousDetectionSweepsFromTheColliderNotThePivot) {
  PhysicsWorld world;
  world.SetGravity({0, 0, 0});
  world.CreateCollider(Box({5, 0, 0}, {0.1f, 10, 10}));
  BodyDesc d = Dynamic({0, -3, 0});
  d.collisionDetection = CollisionDetection::Continuous;
  const BodyId body = world.CreateBody(d);
  // A collider's position is given in world space even when it is attached. The offset from the
  // body follows from where the two stand at this moment, so the body's pose must be right before
  // the collider is made.
  world.CreateCollider(OnBody(Sphere({0, 0, 0}, 0.1f), body));  // three above the body's origin
  world.SetLinearVelocity(body, {400, 0, 0});
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_LT(world.BodyPosition(body).x, 5.0f);
  // The sphere touches the wall's near face with its centre at 4.95 - 0.1 = 4.85. The lower bound
  // makes sure that the sweep stops the body at the wall and not well short of it.
  EXPECT_GE(world.BodyPosition(body).x, 4.7f);
}

TEST(BodyTest, AMeshOnABodyCollidesAsItsHull) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
  // A square pyramid, base 2 by 2 at y = 0, apex at y = 1, given as loose triangles.
  auto pyramid = std::make_shared<CollisionMesh>(
      std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}},
      std::vector<std::uint32_t>{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
  // The indices above list only the four sloping sides. The base that the body finally rests on
  // exists only because the collider is the hull of the points.
  const BodyId body = world.CreateBody(Dynamic({0, 3, 0}));
  ColliderDesc mesh;
  mesh.shape = ColliderShapeDesc::Mesh(pyramid);
  mesh.position = {0, 3, 0};
  mesh.body = body;
  world.CreateCollider(mesh);
  // Queries see the solid hull: a ray from inside misses it, one from above meets the apex.
  const auto above = world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(above.has_value());
  // The apex is at 3 + 1 = 4, which is 6 below the ray's start.
  EXPECT_NEAR(above->distance, 6.0f, 1e-4f);
  const auto inside = world.Raycast({0, 3.2f, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->body, BodyId{});  // the ground, not the pyramid
  StepFor(world, 3.0f);
  EXPECT_NEAR(world.BodyPosition(body).y, 0.0f, 0.06f);  // resting on its base
}

TEST(BodyTest, ASolidColliderTurnedTriggerLetsBodiesFallThrough) {
  PhysicsWorld world;
  const ColliderId floor = world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
  const BodyId ball = SphereBody(world, Dynamic({0, 1, 0}), 0.5f);
  StepFor(world, 1.0f);
  EXPECT_NEAR(world.BodyPosition(ball).y, 0.5f, 0.02f);
  world.SetTrigger(floor, true);
  // A ball at rest may have fallen asleep, and a sleeping one would stay where it is. The test
  // wakes it itself, so it says nothing about whether SetTrigger does.
  world.WakeUp(ball);
  world.Step(kDt);
  // The ball already touches the floor, yet the pair counts as new to the trigger and starts with
  // Enter.
  ASSERT_EQ(world.TriggerContacts().size(), 1u);
  EXPECT_EQ(world.TriggerContacts()[0].phase, TriggerPhase::Enter);
  StepFor(world, 1.0f);
  EXPECT_LT(world.BodyPosition(ball).y, -2.0f);
}

TEST(BodyTest, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  PhysicsWorld world;
  BodyDesc d = Kinematic({0, 0, 0});
  d.interpolate = true;
  const BodyId body = SphereBody(world, d, 0.5f);
  world.MovePosition(body, {2, 0, 0});
  world.Step(kDt);
  // A quarter of the way from 0 to 2 is 0.5. With interpolation off, the same call ignores the
  // fraction and gives the latest pose, 2.
  EXPECT_NEAR(world.InterpolatedBodyPose(body, 0.25f).position.x, 0.5f, 1e-5f);
  world.SetInterpolate(body, false);
  EXPECT_EQ(world.InterpolatedBodyPose(body, 0.25f).position.x, 2.0f);
}

TEST(BodyTest, ATeleportCarriesAttachedCollidersAndLeavesNoVelocity) {
  PhysicsWorld world;
  world.SetGravity({0, 0, 0});
  const BodyId body = world.CreateBody(Dynamic({0, 0, 0}));
  const ColliderId offset = world.CreateCollider(OnBody(Sphere({0, 2, 0}, 0.5f), body));
  world.SetBodyPose(body, {10, 0, 0}, AngleAxis(90.0f, {0, 0, 1}));  // turns the collider's offset onto -x
  // Read before any step: the teleport itself has to move the attached colliders. The turn takes
  // the offset (0, 2, 0) to (-2, 0, 0), so the sphere lands at 10 - 2 = 8.
  const PhysicsPose pose = world.ColliderPose(offset);
  EXPECT_NEAR(pose.position.x, 8.0f, 1e-5f);
  EXPECT_NEAR(pose.position.y, 0.0f, 1e-5f);
  world.Step(kDt);
  // The jump must not be taken for motion, which over one step would be 10 / 0.02 = 500 units per
  // second.
  EXPECT_EQ(world.LinearVelocity(body), glm::vec3(0.0f));
  EXPECT_NEAR(world.BodyPosition(body).x, 10.0f, 1e-6f);
}

TEST(BodyTest, DestroyingABodyLeavesItsCollidersStaticWhereTheyAre) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
  const BodyId body = world.CreateBody(Dynamic({0, 3, 0}));
  const ColliderId ball = world.CreateCollider(OnBody(Sphere({0, 3, 0}, 0.5f), body));
  StepFor(world, 2.0f);
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  // The collider outlives its body and stays usable under its own id, still visible to rays.
  // Whoever wants it gone must destroy it separately, while the body's id is dead and reading its
  // pose throws.
  EXPECT_TRUE(world.AttachedBody(ball).IsNone());
  EXPECT_NEAR(world.ColliderPose(ball).position.y, 0.5f, 0.02f);
  const auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, ball);
  EXPECT_THROW(world.BodyPose(body), MissingReferenceError);
}

TEST(BodyTest, ADisabledBodyLeavesTheSimulationWithItsColliders) {
  PhysicsWorld world;
  const BodyId body = SphereBody(world, Dynamic({0, 3, 0}), 0.5f);
  world.SetBodyEnabled(body, false);
  StepFor(world, 0.2f);
  EXPECT_EQ(world.BodyPosition(body), glm::vec3(0, 3, 0));
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f).has_value());
  world.SetBodyEnabled(body, true);
  // Queries see the body again as soon as it is enabled, without waiting for a step.
  EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f).has_value());
  world.Step(kDt);
  EXPECT_LT(world.BodyPosition(body).y, 3.0f);
}

TEST(BodyTest, AZeroScaleColliderDoesNotHoldABodyUp) {
  PhysicsWorld world;
  ColliderDesc ground = Box({0, -0.5f, 0}, {20, 1, 20});
  // Scale 0 leaves the floor without extent, but its id stays valid, so giving it a real scale
  // later makes it solid again.
  ground.scale = glm::vec3(0.0f);
  const ColliderId floor = world.CreateCollider(ground);
  const BodyId ball = SphereBody(world, Dynamic({0, 2, 0}), 0.5f);
  StepFor(world, 1.0f);
  EXPECT_LT(world.BodyPosition(ball).y, 0.0f);
  world.SetBodyPose(ball, {0, 2, 0}, glm::quat(1, 0, 0, 0));
  // The ball has picked up nearly 10 units per second, which is cleared here so that the second
  // drop starts from rest.
  world.SetLinearVelocity(ball, glm::vec3(0.0f));
  world.SetColliderPose(floor, {0, -0.5f, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
  StepFor(world, 2.0f);
  EXPECT_NEAR(world.BodyPosition(ball).y, 0.5f, 0.02f);
}

TEST(BodyTest, BadArgumentsAreRejected) {
  PhysicsWorld world;
  // The second argument is the mass, and zero is refused when the body is made.
  EXPECT_THROW(world.CreateBody(Dynamic({0, 0, 0}, 0.0f)), ArgumentOutOfRangeError);
  const BodyId body = world.CreateBody(Dynamic({0, 0, 0}));
  EXPECT_THROW(world.SetDrag(body, -1.0f), ArgumentOutOfRangeError);
  // A value that is not finite raises ArgumentError, while the finite values out of range raise
  // ArgumentOutOfRangeError. For Step, zero is as invalid as a negative time.
  EXPECT_THROW(world.MovePosition(body, {INFINITY, 0, 0}), ArgumentError);
  EXPECT_THROW(world.Step(0.0f), ArgumentOutOfRangeError);
  EXPECT_THROW(world.Step(-kDt), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace skyrend
