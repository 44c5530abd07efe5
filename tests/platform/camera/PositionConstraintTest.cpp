/*
 * Checks that a position constraint puts its object at the source's position plus an offset, using
 * the offset that a behaviour writes in OnAfterFrame of the same frame. The single test steps a
 * World by hand, and its stages build on each other: the shadow's place, axes, weight and offset
 * carry over from one frame to the next.
 */
#include "platform/camera/PositionConstraint.h"

#include <gtest/gtest.h>

#include "platform/camera/ConstraintSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

class OffsetWriter : public Behaviour {
 public:
  PositionConstraint* constraint = nullptr;
  float z = 0;

 protected:
  void OnAfterFrame(float) override { constraint->SetTranslationOffset({1, 0, z}); }
};

TEST(PositionConstraintTest, FollowsTheSourceWithAnOffsetRewrittenAfterTheFrame) {
  World world;
  world.AddSystem<ConstraintSystem>();
  auto& heli = world.CreateObject("helicopter");
  auto& shadow = world.CreateObject("shadow");
  auto* c = shadow.AddComponent<PositionConstraint>();
  c->SetSource(&heli);
  auto* writer = world.CreateObject("writer").AddComponent<OffsetWriter>();
  writer->constraint = c;

  heli.SetPosition({2, 5, 0});
  writer->z = 2.5f;
  world.Frame(0.02f);
  EXPECT_EQ(shadow.Position(), glm::vec3(3, 5, 2.5f));  // this frame's offset, this frame's source place

  c->SetAxes(true, false, true);  // keep the shadow's own height
  shadow.SetPosition({0, -1, 0});
  // The goal is x = 2 + 1 = 3 and z = 0 + 2.5, so half weight gives 1.5 and 1.25. The y axis is
  // off and stays at -1.
  c->SetWeight(0.5f);  // halfway between rest (origin) and the goal
  world.Frame(0.02f);
  EXPECT_EQ(shadow.Position(), glm::vec3(1.5f, -1, 1.25f));

  c->SetEnabled(false);
  heli.SetPosition({100, 0, 0});
  world.Frame(0.02f);
  EXPECT_EQ(shadow.Position(), glm::vec3(1.5f, -1, 1.25f));
  c->SetEnabled(true);
  world.DestroyNow(heli);  // no source: left alone
  world.Frame(0.02f);
  EXPECT_EQ(shadow.Position(), glm::vec3(1.5f, -1, 1.25f));
}

}  // namespace
}  // namespace skyrend
