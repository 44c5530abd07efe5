// The helicopter inside four walls: whatever the stick does near a wall, at any speed and turn, the body
// keeps clear of every wall's face, slides along a wall it is steered along, flies off one it is steered
// away from and stops at one it is steered into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EconomyWorld.h"
#include "StandInProbes.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/HelicopterMovement.h"
#include "platform/math/MathUtil.h"

namespace skyrend::testing {
namespace {

// The arena's inside runs from -20 to 20 on both axes; each wall is 2 thick and 20 high.
constexpr float Half = 20.0f;

constexpr const char* ArenaScene = R"({"objects": [
  {"id": "heli", "name": "Heli", "transform": {"position": [0, 1, 0]},
   "components": [
     {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "HelicopterMovement", "fields": {"_input": "#heli:StickProbe", "_wallLayerMask": ["ArenaWalls"]}},
     {"type": "StickProbe"}, {"type": "HealthProbe"}]},
  {"name": "North", "layer": "ArenaWalls", "transform": {"position": [0, 5, 21]},
   "components": [{"type": "BoxCollider", "fields": {"size": [44, 20, 2]}}]},
  {"name": "South", "layer": "ArenaWalls", "transform": {"position": [0, 5, -21]},
   "components": [{"type": "BoxCollider", "fields": {"size": [44, 20, 2]}}]},
  {"name": "East", "layer": "ArenaWalls", "transform": {"position": [21, 5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 20, 44]}}]},
  {"name": "West", "layer": "ArenaWalls", "transform": {"position": [-21, 5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 20, 44]}}]}
]})";

struct Wall {
  const char* name;
  glm::vec2 inward;  // the face's normal, pointing into the arena
};
constexpr Wall Walls[] = {{"north", {0, -1}}, {"south", {0, 1}}, {"east", {-1, 0}}, {"west", {1, 0}}};

enum class Then { AlongLeft, AlongRight, Away, Into, GlancingInto, Released };
const char* Name(Then t) {
  switch (t) {
    case Then::AlongLeft:
      return "along one way";
    case Then::AlongRight:
      return "along the other way";
    case Then::Away:
      return "away";
    case Then::Into:
      return "into it";
    case Then::GlancingInto:
      return "into it at a glance";
    case Then::Released:
      return "released";
  }
  return "";
}

class ArenaFlightTest : public EconomyWorld {
 protected:
  ArenaFlightTest() {
    types.AddComponent<StickProbe>();
    types.AddComponent<HealthProbe>();
  }
  void Load(int speedLevel) {
    prefs->SetInt(Constants::SpeedLevelKey, speedLevel);
    File("scenes/tests/Arena.scene.json", ArenaScene);
    LoadScene("scenes/tests/Arena.scene.json");
    Get<HelicopterMovement>("Heli").Initialize(
        Get<HealthProbe>("Heli"), Asset<HelicopterModifiers>("assets/HelicopterModifiers.asset.json"));
  }
  void Unload() {
    world->UnloadSceneNow(*world->FindSceneByPath("scenes/tests/Arena.scene.json"));
    content.reset();
  }
  HelicopterMovement& Movement() { return Get<HelicopterMovement>("Heli"); }
  glm::vec2 Ground() { return {Find("Heli").Position().x, Find("Heli").Position().z}; }
  // The smallest distance from the body's centre to any wall's face (negative once past one).
  float Clearance() {
    const glm::vec2 p = Ground();
    return std::min({Half - p.x, Half + p.x, Half - p.y, Half + p.y});
  }
  float FaceDistance(const Wall& w) { return Half + glm::dot(Ground(), w.inward); }
  void Stick(glm::vec2 direction) { Get<StickProbe>("Heli").direction = direction; }
  // One physics step, and the body stays clear of every face.
  void Step() {
    world->Frame(0.02f);
    worst = std::min(worst, Clearance());
  }

  // Airborne and at speed: a few seconds of tight circles round the middle.
  void TakeOff() {
    for (int i = 0; i < 250; ++i) {
      const float t = static_cast<float>(i) * 0.08f;
      Stick({std::cos(t), std::sin(t)});
      Step();
    }
    ASSERT_GT(Movement().AirMultiplier(), 0.7f);
  }

  float worst = Half;
};

TEST_F(ArenaFlightTest, NoStickNearAWallEverTakesTheBodyToItsFace) {
  const float approaches[] = {0, 40, 75, 89};  // degrees off straight at the wall
  const Then thens[] = {Then::AlongLeft, Then::AlongRight,   Then::Away,
                        Then::Into,      Then::GlancingInto, Then::Released};
  for (const Wall& wall : Walls) {
    const glm::vec2 along(-wall.inward.y, wall.inward.x);
    for (int speedLevel : {0, 5}) {
      for (float approach : approaches) {
        for (Then then : thens) {
          SCOPED_TRACE(std::string(wall.name) + ", speed level " + std::to_string(speedLevel) + ", " +
                       std::to_string(static_cast<int>(approach)) + " degrees off, then " + Name(then));
          Load(speedLevel);
          worst = Half;
          // Fly at the wall from far enough off to be at speed and on course when it comes close:
          // near enough that a stick turned now would have carried the body through it.
          const float a = approach * MathUtil::Deg2Rad;
          const glm::vec2 at = -wall.inward * std::cos(a) + along * std::sin(a);
          const glm::vec2 end = -wall.inward * (Half - 3.5f);
          const glm::vec2 start = end - at * 16.0f;
          TakeOff();
          Find("Heli").SetPositionAndRotation({start.x, Find("Heli").Position().y, start.y},
                                              MathUtil::LookRotation({at.x, 0, at.y}, MathUtil::Up()));
          worst = Half;
          Stick(at);
          for (int i = 0; i < 3000 && (i < 30 || FaceDistance(wall) > 4.0f); ++i) Step();
          ASSERT_LE(FaceDistance(wall), 4.0f) << "never got near";
          switch (then) {
            case Then::AlongLeft:
              Stick(along);
              break;
            case Then::AlongRight:
              Stick(-along);
              break;
            case Then::Away:
              Stick(wall.inward);
              break;
            case Then::Into:
              Stick(-wall.inward);
              break;
            case Then::GlancingInto:
              Stick(glm::normalize(-wall.inward * 0.2f + along));
              break;
            case Then::Released:
              Stick({0, 0});
              break;
          }
          const glm::vec2 before = Ground();
          // Held on for six seconds, into the corner if it gets there, or against the wall.
          for (int i = 0; i < 300; ++i) Step();
          const glm::vec2 moved = Ground() - before;
          const glm::vec2 stick = Get<StickProbe>("Heli").direction;
          if (then == Then::AlongLeft || then == Then::AlongRight || then == Then::GlancingInto) {
            // It turns to the stick (a reversal too) and slides along the wall instead of sticking.
            EXPECT_GT(glm::dot(moved, stick), 3.0f);
          }
          EXPECT_GE(worst, HelicopterMovement::WallClearance - 1e-3f);
          if (then == Then::Into) {
            // The wall ahead stops it, so it hovers (and fires) right there.
            EXPECT_FALSE(Movement().Moving());
            EXPECT_LT(FaceDistance(wall), HelicopterMovement::WallDistance);
          }
          if (then == Then::Away) {
            EXPECT_GT(FaceDistance(wall), 15.0f);
          }
          Unload();
        }
      }
    }
  }
}

// A sweeping stick in a corner: the two walls together never let the body out.
TEST_F(ArenaFlightTest, ACircleStirredInACornerStaysInside) {
  for (int speedLevel : {0, 5}) {
    SCOPED_TRACE(speedLevel);
    Load(speedLevel);
    worst = Half;
    Stick(glm::normalize(glm::vec2(1, 1)));
    for (int i = 0; i < 500; ++i) Step();
    for (int i = 0; i < 1500; ++i) {
      const float t = static_cast<float>(i) * 0.05f;
      Stick({std::cos(t), std::sin(t)});
      Step();
    }
    EXPECT_GE(worst, HelicopterMovement::WallClearance - 1e-3f);
    Unload();
  }
}

}  // namespace
}  // namespace skyrend::testing
