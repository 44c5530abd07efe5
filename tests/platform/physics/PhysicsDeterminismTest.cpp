// The simulation's results are pinned, and the pose write-back follows the hierarchy.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <bit>
#include <cstdint>

#include "EngineWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

std::uint64_t HashPoses(const std::vector<SceneObject*>& objects) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the exact bits
  auto mix = [&](float f) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  for (SceneObject* o : objects) {
    const glm::vec3 p = o->Position();
    const glm::quat r = o->Rotation();
    for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) mix(f);
  }
  return h;
}

// A small tumble: a leaning stack of boxes on the ground, knocked over by a ball.
std::uint64_t RunTumble(int steps) {
  testing::EngineWorld w;
  w.System<PhysicsSystem>();
  std::vector<SceneObject*> moving;
  auto& ground = w.CreateObject("ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({30, 1, 30});
  for (int i = 0; i < 4; ++i) {
    auto& box = w.CreateObject("box" + std::to_string(i));
    box.SetPosition({0.1f * static_cast<float>(i), 0.5f + 1.01f * static_cast<float>(i), 0});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    moving.push_back(&box);
  }
  auto& ball = w.CreateObject("ball");
  ball.SetPosition({-6, 2.5f, 0.2f});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>()->SetVelocity({9, 0, 0});
  moving.push_back(&ball);
  for (int i = 0; i < steps; ++i) w.Frame(0.02f);
  return HashPoses(moving);
}

TEST(PhysicsDeterminismTest, TheTumbleEndsWhereItAlwaysHasEnded) {
  const std::uint64_t hash = RunTumble(150);
  EXPECT_EQ(hash, RunTumble(150));  // the same run twice in one process
  // This pin fails whenever the simulation's results change (the physics library, the step, the sync or
  // the write-back). When such a change is intended, check the new behaviour and put the printed hash here.
  EXPECT_EQ(hash, 0x7c9aeafe3d2bd569ull) << fmt::format("tumble hash after 150 steps: {:#018x}", hash);
}

TEST(PhysicsDeterminismTest, ABodyUnderAnotherBodyIsWrittenAfterItsParent) {
  testing::EngineWorld w;
  w.System<PhysicsSystem>();
  auto& parent = w.CreateObject("parent");
  parent.SetPosition({0, 50, 0});
  auto& child = w.CreateObject("child", &parent);
  child.SetLocalPosition({5, 0, 0});  // apart, so the two never touch
  child.AddComponent<SphereCollider>();
  // The child's body is made first, so its slot comes first in the physics world.
  auto* childBody = child.AddComponent<Rigidbody>();
  parent.AddComponent<SphereCollider>();
  auto* parentBody = parent.AddComponent<Rigidbody>();
  for (int i = 0; i < 25; ++i) w.Frame(0.02f);
  // Both fall freely from the same height: the child's transform is its own body's pose, not that pose
  // carried along by the parent's fall written after it.
  EXPECT_LT(parent.Position().y, 49.0f);
  EXPECT_NEAR(child.Position().y, parent.Position().y, 1e-4f);
  EXPECT_NEAR(child.Position().y, childBody->Position().y, 1e-4f);
  EXPECT_NEAR(parent.Position().y, parentBody->Position().y, 1e-4f);
}

}  // namespace
}  // namespace skyrend
