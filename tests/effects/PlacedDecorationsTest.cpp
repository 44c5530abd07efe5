// The decorative motions where the shipped templates put them: they move what is drawn and leave the
// pieces the game plays with (triggers, bodies) where physics and the game put them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/RandomRotation.h"
#include "effects/Wobble.h"
#include "helicopter/EconomyWorld.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {
namespace {

class PlacedDecorationsTest : public testing::EconomyWorld {
 protected:
  // Places a shipped template unrotated at the given point. Failure throws because gtest's fatal
  // assertions cannot be used in a function that returns a value.
  SceneObject& Make(const std::string& path, const glm::vec3& at) {
    ContentProblems problems;
    auto t = GetContent().Assets().LoadTemplate(path, problems);
    if (!t) throw std::runtime_error(path + " did not load");
    return world->Instantiate(*t, at, glm::quat(1, 0, 0, 0));
  }
};

TEST_F(PlacedDecorationsTest, TheResourceBoxBobsAsOnePieceAboveItsTrigger) {
  SceneObject& box = Make("templates/pickups/Resource.template.json", {4, 0, 2});
  const std::vector<MeshRenderer*> parts = box.GetComponentsInChildren<MeshRenderer>();
  // This has to be a fatal check, since parts[0] is used below as the reference for the other
  // parts.
  ASSERT_EQ(parts.size(), 3u);
  for (MeshRenderer* part : parts)
    EXPECT_NE(part->Owner().Parent()->GetComponent<Wobble>(), nullptr)
        << part->Owner().Name() << " hangs from the wobbling pivot";
  EXPECT_EQ(box.GetComponent<Wobble>(), nullptr) << "the pickup itself stays where it lies";

  // Offsets from the first part are recorded before any frame runs. If the parts bobbed
  // separately, these would drift even though each part's own motion looked right.
  std::vector<glm::vec3> relative;
  for (MeshRenderer* part : parts)
    relative.push_back(part->Owner().Position() - parts[0]->Owner().Position());
  // The starting extremes lie far outside the scene, so the first frame replaces both.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const float y = parts[0]->Owner().Position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    for (size_t p = 0; p < parts.size(); ++p)
      ASSERT_LT(glm::distance(parts[p]->Owner().Position() - parts[0]->Owner().Position(), relative[p]),
                1e-5f)
          << "the parts keep together";
  }
  EXPECT_GT(highest - lowest, 0.1f) << "it visibly bobs";
  // Exact equality holds because the bobbing is applied to a child pivot, leaving the root that
  // the pickup lives on untouched.
  EXPECT_EQ(box.Position(), glm::vec3(4, 0, 2));
}

TEST_F(PlacedDecorationsTest, AThrownRockTumblesItsLookNotItsBody) {
  SceneObject& rock = Make("templates/monsters/ThrowerRock.template.json", {0, 30, 0});
  Rigidbody* body = rock.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  MeshRenderer* look = rock.GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(look, nullptr);
  // The renderer has to sit on a separate object from the Rigidbody, otherwise tumbling the look
  // would turn the body too.
  ASSERT_NE(&look->Owner(), &rock);
  EXPECT_NE(look->Owner().GetComponent<RandomRotation>(), nullptr);
  EXPECT_EQ(rock.GetComponentInChildren<RandomRotation>(), look->Owner().GetComponent<RandomRotation>());

  // The local rotation is compared, so a turn inherited from the body would not count as tumbling.
  const glm::quat start = look->Owner().LocalRotation();
  Frames(30);
  EXPECT_FALSE(MathUtil::Approximately(look->Owner().LocalRotation(), start)) << "the chunk tumbles";
  // The identity rotation, with w written first, is what Make gave the rock, so the body must
  // still have it after 30 frames of falling.
  EXPECT_TRUE(MathUtil::Approximately(rock.Rotation(), glm::quat(1, 0, 0, 0))) << "the body falls unturned";
  EXPECT_LT(rock.Position().y, 30.0f) << "and physics still moves it";
}

}  // namespace
}  // namespace skyrend
