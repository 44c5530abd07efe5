/*
 * Checks how a resource box is attracted, consumed and recycled by a pool. The fixture
 * instantiates one box at the origin with two possible targets, straight above it and off to the
 * side, so the axis it moves along shows which one it follows. Attract starts the flight, frames
 * carry it out, and losing the target makes the box free to be attracted again.
 */
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "helicopter/Resource.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/TemplatePool.h"

namespace skyrend::testing {
namespace {

class ResourceTest : public EconomyWorld {
 protected:
  ResourceTest() {
    ContentProblems problems;
    box = GetContent().Assets().LoadTemplate("templates/pickups/Resource.template.json", problems);
    if (!box) throw std::runtime_error("the box template did not load");
    resource = world->Instantiate(*box, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0)).GetComponent<Resource>();
    target = &world->CreateObject("Target");
    target->SetPosition({0, 5, 0});
    other = &world->CreateObject("Other");
    other->SetPosition({10, 0, 0});
  }
  glm::vec3 BoxPosition() const { return resource->Owner().Position(); }

  // Kept for the pool test, which needs the same template to set its limit and acquire boxes.
  std::shared_ptr<const Template> box;
  Resource* resource = nullptr;
  SceneObject* target = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(ResourceTest, FliesToTheFirstTargetWithAQuicklyRisingSpeedAndNeverOvershoots) {
  EXPECT_FALSE(resource->IsAttracted());
  resource->Attract(*target);
  resource->Attract(*other);  // ignored
  EXPECT_TRUE(resource->IsAttracted());
  Frames(1);
  // The speed blends from zero toward 50 at rate 25, so the first frame adds 50 * 25 * FrameTime.
  EXPECT_NEAR(resource->Speed(), 50.0f * FrameTime * 25.0f, 1e-3f);
  EXPECT_NEAR(BoxPosition().y, resource->Speed() * FrameTime, 1e-3f);
  EXPECT_EQ(BoxPosition().x, 0.0f);
  Seconds(0.2f);
  EXPECT_GT(resource->Speed(), 49.0f);
  // Exact equality holds because the last step ends on the target itself, even at nearly full
  // speed.
  EXPECT_EQ(BoxPosition(), target->Position());
  Frames(3);
  EXPECT_EQ(BoxPosition(), target->Position());
}

TEST_F(ResourceTest, ABoxWhoseTargetIsGoneStopsAndCanBeCalledAgain) {
  resource->Attract(*target);
  Frames(2);
  world->Destroy(target);
  Frames(1);
  const glm::vec3 stopped = BoxPosition();
  EXPECT_FALSE(resource->IsAttracted());
  Frames(5);
  EXPECT_EQ(BoxPosition(), stopped);
  resource->Attract(*other);
  EXPECT_TRUE(resource->IsAttracted());
  Seconds(1);
  EXPECT_EQ(BoxPosition(), other->Position());
}

TEST_F(ResourceTest, AConsumedBoxIsGoneAtTheEndOfTheFrame) {
  // The handle turns false once the box is destroyed, where the raw pointer would dangle. It hides
  // the fixture's template of the same name.
  Handle<Resource> box(resource);
  resource->Consume();
  EXPECT_TRUE(resource->IsConsumed());
  EXPECT_TRUE(box);
  Frames(1);
  EXPECT_FALSE(box);
}

TEST_F(ResourceTest, AFullPoolTakesBackALyingBoxButNeverOneOnItsWayToTheHelicopter) {
  TemplatePool& pool = world->System<TemplatePool>();
  pool.Limit(*box, 2);
  SceneObject& flying = pool.Acquire(*box, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  SceneObject& lying = pool.Acquire(*box, {3, 0, 0}, glm::quat(1, 0, 0, 0));
  flying.GetComponent<Resource>()->Attract(*target);
  Frames(1);
  // A third box would exceed the limit of two. The flying one is older but attracted, so the lying
  // one is handed out again.
  EXPECT_EQ(&pool.Acquire(*box, {-3, 0, 0}, glm::quat(1, 0, 0, 0)), &lying);
  EXPECT_EQ(lying.GetComponent<Resource>()->Drop(), 1);
  EXPECT_TRUE(flying.GetComponent<Resource>()->IsAttracted());
  Seconds(1);
  EXPECT_EQ(flying.Position(), target->Position()) << "the box in flight arrives untouched";
}

}  // namespace
}  // namespace skyrend::testing
