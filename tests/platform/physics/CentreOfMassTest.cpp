// A body's mass sits in the middle of its colliders, wherever its object's origin is; the object's pose is
// still the one game code reads and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "EngineWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

constexpr float kDt = 0.02f;

float Distance(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b);
}

// A bone of length 1 along +x whose origin is its jointed end, as a skeleton's bones are made: its collider
// sits between its origin and its far end.
TEST(CentreOfMassTest, ABoneWhoseOriginIsAtItsJointSwingsDownUnderGravity) {
  testing::EngineWorld w;
  w.System<PhysicsSystem>();
  auto& shoulder = w.CreateObject("shoulder");
  shoulder.SetPosition({0, 5, 0});
  shoulder.AddComponent<SphereCollider>()->SetRadius(0.1f);
  shoulder.AddComponent<Rigidbody>()->SetKinematic(true);
  auto& bone = w.CreateObject("bone", &shoulder);
  auto* capsule = bone.AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleAxis::X);
  capsule->SetRadius(0.1f);
  capsule->SetHeight(1.0f);
  capsule->SetCenter({0.5f, 0, 0});
  bone.AddComponent<Rigidbody>()->SetAngularDrag(3.0f);  // settles instead of swinging on
  auto* joint = bone.AddComponent<CharacterJoint>();
  joint->SetConnectedBody(shoulder.GetComponent<Rigidbody>());
  joint->SetAxis({1, 0, 0});
  joint->SetSwingAxis({0, 0, 1});
  CharacterJointLimits open;
  open.lowTwist.angle = -177;
  open.highTwist.angle = 177;
  open.swing1.angle = 177;
  open.swing2.angle = 177;
  joint->SetLimits(open);

  for (int i = 0; i < 150; ++i) w.Frame(kDt);
  // Hanging: the far end below the joint, the joint where it was.
  const glm::vec3 tip = bone.Position() + bone.Rotation() * glm::vec3(1, 0, 0);
  EXPECT_LT(tip.y, 4.3f);
  EXPECT_LT(Distance(bone.Position(), {0, 5, 0}), 0.05f);
}

// An object whose collider is off its origin: poses read and written are the object's, in every way they
// reach the physics.
struct OffCentre {
  testing::EngineWorld world;
  SceneObject* object = nullptr;
  Rigidbody* body = nullptr;
  BoxCollider* box = nullptr;

  explicit OffCentre(bool kinematic) {
    world.System<PhysicsSystem>();
    object = &world.CreateObject("thing");
    object->SetPosition({1, 2, 3});
    box = object->AddComponent<BoxCollider>();
    box->SetCenter({2, 0, 0});
    body = object->AddComponent<Rigidbody>();
    body->SetKinematic(kinematic);
    body->SetUseGravity(false);
  }
  // Where the box is in the world, as the physics sees it.
  glm::vec3 BoxCentre() const {
    const Aabb b = box->Bounds();
    return (b.min + b.max) * 0.5f;
  }
};

TEST(CentreOfMassTest, PosesReadAndWrittenAreTheObjectsNotTheCentreOfMass) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const struct {
    const char* name;
    bool kinematic;
    std::function<void(OffCentre&)> act;
    glm::vec3 position;
    glm::quat rotation;
  } cases[] = {
      {"untouched", false, [](OffCentre&) {}, {1, 2, 3}, glm::quat(1, 0, 0, 0)},
      {"transform written",
       false,
       [](OffCentre& s) {
         s.object->SetPosition({4, 2, 3});
       },
       {4, 2, 3},
       glm::quat(1, 0, 0, 0)},
      {"body teleported", false, [=](OffCentre& s) { s.body->SetRotation(quarter); }, {1, 2, 3}, quarter},
      {"moved",
       true,
       [](OffCentre& s) {
         s.body->MovePosition({1, 6, 3});
       },
       {1, 6, 3},
       glm::quat(1, 0, 0, 0)},
      {"turned", true, [=](OffCentre& s) { s.body->MoveRotation(quarter); }, {1, 2, 3}, quarter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffCentre s(c.kinematic);
    c.act(s);
    s.world.Frame(kDt);
    s.world.Frame(kDt);
    EXPECT_LT(Distance(s.object->Position(), c.position), 1e-4f);
    EXPECT_LT(Distance(s.body->Position(), c.position), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(s.object->Rotation(), c.rotation)), 1.0f - 1e-5f);
    // The box is two units along the object's own x from its origin.
    EXPECT_LT(Distance(s.BoxCentre(), c.position + c.rotation * glm::vec3(2, 0, 0)), 1e-3f);
  }
}

TEST(CentreOfMassTest, AFreeBodySpinsAboutTheMiddleOfItsColliders) {
  testing::EngineWorld w;
  w.System<PhysicsSystem>();
  auto& dumbbell = w.CreateObject("dumbbell");
  // A big ball and a small one on one body; the origin is neither's centre.
  auto* big = dumbbell.AddComponent<SphereCollider>();
  big->SetRadius(1.0f);
  big->SetCenter({1, 0, 0});
  auto* small = dumbbell.AddComponent<SphereCollider>();
  small->SetRadius(0.5f);
  small->SetCenter({-2, 0, 0});
  auto* body = dumbbell.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetAngularDrag(0.0f);
  body->SetAngularVelocity({0, 2, 0});
  // Volumes 1 and 1/8: the centre is at (1 - 2/8) / (9/8) = 2/3 along x.
  const glm::vec3 centre(2.0f / 3.0f, 0, 0);
  for (int i = 0; i < 40; ++i) {
    w.Frame(kDt);
    ASSERT_LT(Distance(dumbbell.Position() + dumbbell.Rotation() * centre, centre), 1e-3f) << "frame " << i;
  }
  EXPECT_LT(std::abs(glm::dot(dumbbell.Rotation(), glm::quat(1, 0, 0, 0))), 0.9f);  // it did turn
}

// A collider joining a moving body moves the centre but neither the object nor the way its origin moves.
TEST(CentreOfMassTest, AColliderAddedToAMovingBodyKeepsItsObjectOnCourse) {
  testing::EngineWorld w;
  w.System<PhysicsSystem>();
  auto& thing = w.CreateObject("thing");
  thing.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* body = thing.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  w.Frame(kDt);
  const glm::vec3 before = thing.Position();
  auto* extra = thing.AddComponent<BoxCollider>();
  extra->SetCenter({0, 0, 3});
  EXPECT_LT(Distance(body->Position(), before), 1e-5f);
  w.Frame(kDt);
  EXPECT_LT(Distance(thing.Position(), before + glm::vec3(kDt, 0, 0)), 1e-4f);
}

}  // namespace
}  // namespace skyrend
