/*
 * Flies a helicopter through a small in-memory scene and checks its movement, banking, shadow,
 * follow camera and rotors. Load() stores the upgrade levels, loads the scene and initializes the
 * movement components by hand. After that a test sets the stick and calls Steps(), and the world's
 * frame carries the input on to the movement, the camera and the animation. Probe components take
 * the place of the real input and health, so a test can change either between two steps. Load()
 * has to come before any other helper, since they look their objects up in the loaded scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyWorld.h"
#include "FlightProbes.h"
#include "core/Constants.h"
#include "core/IHealthComponent.h"
#include "core/IInput.h"
#include "core/MathExtensions.h"
#include "helicopter/HelicopterAnimation.h"
#include "helicopter/HelicopterCameraMovement.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/HelicopterMovement.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/PositionConstraint.h"
#include "platform/math/MathUtil.h"

namespace skyrend::testing {
namespace {

// The objects cover the cases the tests need: "Heli" has a stick, while "NoInput" has health but
// no input at all. The wall is 1 deep around z 4.5, so its near face is at z 4, one unit ahead of
// the helicopter at z 3. It starts inactive so that the other tests can fly through that place.
constexpr const char* FlightScene = R"({"objects": [
  {"id": "heli", "name": "Heli", "transform": {"position": [2, 1, 3]},
   "components": [
     {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "HelicopterMovement", "fields": {"_input": "#heli:StickProbe", "_shadowConstraint": "#shadow",
                                               "_wallLayerMask": ["Default"]}},
     {"type": "StickProbe"}, {"type": "HealthProbe"},
     {"type": "HelicopterAnimation", "fields": {"_topRotor": "#heli/TopRotor", "_backRotor": "#heli/BackRotor"}}],
   "children": [{"name": "TopRotor", "transform": {"position": [0, 1.7, 0]}},
                {"name": "BackRotor", "transform": {"position": [0.2, 1.1, -2.6]}}]},
  {"id": "still", "name": "NoInput", "transform": {"position": [20, 0, 0]},
   "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                  {"type": "HelicopterMovement"}, {"type": "HealthProbe"}]},
  {"id": "shadow", "name": "Shadow", "components": [{"type": "PositionConstraint", "fields": {"source": "#heli"}}]},
  {"name": "FollowCamera",
   "components": [{"type": "VirtualCamera", "fields": {"follow": "#heli"}},
                  {"type": "CameraFollowOffset", "fields": {"offset": [0, 10, -12]}},
                  {"type": "HelicopterCameraMovement", "fields": {"_helicopter": "#heli:HelicopterMovement"}}]},
  {"name": "Wall", "active": false, "transform": {"position": [2, 1, 4.5]},
   "components": [{"type": "BoxCollider", "fields": {"size": [20, 20, 1]}}]}
]})";

class FlightTest : public EconomyWorld {
 protected:
  // The scene text names both probes as component types, so the registry has to know them before
  // Load() reads it.
  FlightTest() {
    types.AddComponent<StickProbe>();
    types.AddComponent<HealthProbe>();
  }
  // The levels go into the store before the scene and the modifiers asset load, so whatever reads
  // them from there on finds the values of this run. A second call in the same test overwrites the
  // levels of the first.
  void Load(int cargoLevel = 0, int speedLevel = 0) {
    prefs->SetInt(Constants::CargoLevelKey, cargoLevel);
    prefs->SetInt(Constants::SpeedLevelKey, speedLevel);
    File("scenes/tests/Flight.scene.json", FlightScene);
    LoadScene("scenes/tests/Flight.scene.json");
    auto& model = Asset<HelicopterModifiers>("assets/HelicopterModifiers.asset.json");
    for (const char* name : {"Heli", "NoInput"})
      Get<HelicopterMovement>(name).Initialize(Get<HealthProbe>(name), model);
  }
  HelicopterMovement& Movement() { return Get<HelicopterMovement>("Heli"); }
  SceneObject& Heli() { return Find("Heli"); }
  void Stick(glm::vec2 direction) { Get<StickProbe>("Heli").direction = direction; }
  // One physics step per call.
  void Steps(int count) {
    // Steps are 0.02 s long, not the 1/60 s of Frames(), so 50 of them make one second. The
    // expected rates below are worked out from this length.
    for (int i = 0; i < count; ++i) world->Frame(0.02f);
  }
  // The forward vector has length 1, so its downward part is the sine of the pitch: a forward.y of
  // -0.5 gives 30 degrees nose down, and a raised nose gives a negative angle.
  static float PitchDown(const glm::quat& rotation) {
    const glm::vec3 forward = MathUtil::ForwardOf(rotation);
    return std::asin(-forward.y) * MathUtil::Rad2Deg;
  }
};

// Each object lacks one condition for flight: "Heli" has its stick pushed but is dead, "NoInput"
// is alive but has no input.
TEST_F(FlightTest, WithoutAnInputOrAliveNothingMoves) {
  Load();
  Get<HealthProbe>("Heli").alive = false;
  Stick({0, 1});
  Steps(50);
  for (const char* name : {"Heli", "NoInput"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Get<HelicopterMovement>(name).Moving());
    EXPECT_EQ(Get<HelicopterMovement>(name).AirMultiplier(), 0.0f);
    EXPECT_EQ(Get<HelicopterMovement>(name).CurrentHeight(), 0.0f);
  }
  EXPECT_EQ(Heli().Position(), glm::vec3(2, 1, 3));
}

TEST_F(FlightTest, TheStickTakesOffOnTheSpotAndTheDeflectionSetsTheRate) {
  for (float deflection : {1.0f, 0.5f}) {
    SCOPED_TRACE(deflection);
    Load();
    Stick({deflection, 0});  // to the right, the helicopter faces +Z
    Steps(1);
    EXPECT_TRUE(Movement().Moving());
    // The take-off grows with time and deflection: one step adds 0.02 at full stick and 0.01 at
    // half.
    EXPECT_FLOAT_EQ(Movement().AirMultiplier(), 0.02f * deflection);
    // Until the take-off passes 1/6 the helicopter neither rises, moves nor turns.
    while (Movement().AirMultiplier() <= 1.0f / 6.0f) {
      EXPECT_EQ(Heli().Position(), glm::vec3(2, 1, 3));
      EXPECT_TRUE(MathUtil::Approximately(Heli().Rotation(), MathUtil::Identity()));
      Steps(1);
    }
    // Thirty seconds are enough to come close to the full height of 5. The upper bound is strict
    // because the height must stay below it.
    Steps(1500);
    EXPECT_GT(Movement().CurrentHeight(), 4.5f);
    EXPECT_LT(Movement().CurrentHeight(), 5.0f);
    EXPECT_NEAR(Get<PositionConstraint>("Shadow").TranslationOffset().z, 0.5f * Movement().CurrentHeight(),
                1e-4f);
    // It has turned to fly where the stick points.
    EXPECT_GT(MathUtil::ForwardOf(Heli().Rotation()).x, 0.8f);
    EXPECT_GT(Heli().Position().x, 20.0f);
    // Find() goes by name, so the first "Heli" has to leave the world before the second pass loads
    // another one.
    world->UnloadSceneNow(*world->FindSceneByPath("scenes/tests/Flight.scene.json"));
    content.reset();
  }
}

TEST_F(FlightTest, ReleasedItHoversAtOnceAndGlidesToAStop) {
  Load();
  Stick({0, 1});
  Steps(1000);
  Stick({0, 0});
  const float take = Movement().AirMultiplier();
  glm::vec3 before = Heli().Position();
  Steps(1);
  // Letting go ends Moving() within one step but keeps the take-off value, so the helicopter stays
  // up and only its speed runs out.
  EXPECT_FALSE(Movement().Moving());
  EXPECT_EQ(Movement().AirMultiplier(), take);
  float previous = glm::length(Heli().Position() - before);
  EXPECT_GT(previous, 0.0f);
  // A step of 0.02 s at 5 per second removes a tenth of the speed, so the distances go 1, 0.9,
  // 0.81 and so on. Each ratio is taken against the step just before.
  for (int i = 0; i < 5; ++i) {
    before = Heli().Position();
    Steps(1);
    const float moved = glm::length(Heli().Position() - before);
    EXPECT_NEAR(moved / previous, 0.9f, 1e-3f);  // the speed blends to 0 at 5 per second
    previous = moved;
  }
}

TEST_F(FlightTest, AWallAheadStopsTheHelicopterButNotASideStep) {
  Load();
  // Switched on only after loading. The wall must hold back the take-off itself as well as the
  // movement, hence the multiplier of 0 after 20 steps of full stick.
  Find("Wall").SetActive(true);
  Stick({0, 1});
  Steps(20);
  EXPECT_FALSE(Movement().Moving());
  EXPECT_EQ(Movement().AirMultiplier(), 0.0f);
  Stick({1, 0});
  Steps(1);
  EXPECT_TRUE(Movement().Moving());
}

// The bank aims at 25 degrees at top speed, whatever the top speed; the heading blend pulls the nose back up
// a little every step, so the tilt settles somewhat below that.
TEST_F(FlightTest, FullSpeedTiltsTheNoseDownTheSameWhateverTheSpeedUpgrade) {
  // Slot 0 holds the tilt without upgrades, slot 1 the tilt at speed level 3; they are compared
  // after both runs.
  float tilt[2] = {0, 0};
  for (int speedLevel : {0, 3}) {
    SCOPED_TRACE(speedLevel);
    Load(0, speedLevel);
    Stick({0, 1});
    Steps(2500);
    tilt[speedLevel ? 1 : 0] = PitchDown(Heli().Rotation());
    EXPECT_GT(tilt[speedLevel ? 1 : 0], 15.0f);
    EXPECT_LT(tilt[speedLevel ? 1 : 0], 25.0f);
    // A right turn rolls the helicopter into the turn.
    Stick({1, 0});
    // Up leaning toward +X means a roll to the right; 0.05 is about 3 degrees.
    Steps(10);
    EXPECT_GT(MathUtil::UpOf(Heli().Rotation()).x, 0.05f);
    world->UnloadSceneNow(*world->FindSceneByPath("scenes/tests/Flight.scene.json"));
    content.reset();
  }
  EXPECT_NEAR(tilt[0], tilt[1], 0.05f);
}

TEST_F(FlightTest, ResetPutsItBackOnTheGroundBeforeTakeOff) {
  Load();
  const glm::quat start = Heli().Rotation();
  Stick({1, 1});
  Steps(600);
  // Without real height here, the checks after Reset() would hold even if it did nothing.
  ASSERT_GT(Movement().CurrentHeight(), 1.0f);
  Movement().Reset();
  EXPECT_EQ(Movement().AirMultiplier(), 0.0f);
  EXPECT_EQ(Heli().Position(), glm::vec3(2, 1, 3));
  EXPECT_TRUE(MathUtil::Approximately(Heli().Rotation(), start));
  EXPECT_EQ(Movement().CurrentHeight(), 0.0f);
  // It has to take off again.
  Stick({0, 0});
  // With the stick centred, nothing of the earlier flight may go on, neither the climb nor the
  // glide.
  Steps(5);
  EXPECT_EQ(Heli().Position(), glm::vec3(2, 1, 3));
}

TEST_F(FlightTest, TheCameraPullsBackWithTakeOffAndCargoUpgrades) {
  Load(5);  // the shipped cargo step 5 adds 0.3 to the body's scale
  auto& offset = Get<CameraFollowOffset>("FollowCamera");
  // One step blends in a tenth of the 0.3 cargo addend, 0.03, which is divided by the full range
  // of 1 + 0.3. The full pull takes z from -12 to -39.6, so this step moves it by 27.6 * 0.03 /
  // 1.3, to about -12.637.
  Steps(1);
  // On the ground only the cargo addend pulls, blending in at 5 per second.
  EXPECT_NEAR(offset.Offset().z, -12.0f + (-12.0f * 3.3f + 12.0f) * (0.03f / 1.3f), 1e-4f);
  Stick({0, 1});
  Steps(1000);
  // By now the cargo addend is fully blended in. A take-off value of 1 makes the blend 1, which
  // puts the camera at the full -39.6; its height does not change.
  const float blend = std::min((0.3f + Movement().AirMultiplier()) / 1.3f, 1.0f);
  EXPECT_NEAR(offset.Offset().z, -12.0f + (-12.0f * 3.3f + 12.0f) * blend, 1e-3f);
  EXPECT_EQ(offset.Offset().y, 10.0f);
}

TEST_F(FlightTest, TheRotorsSpinWithTheTakeOff) {
  Load();
  SceneObject& top = Find("Heli/TopRotor");
  SceneObject& back = Find("Heli/BackRotor");
  Steps(10);
  EXPECT_TRUE(MathUtil::Approximately(top.LocalRotation(), MathUtil::Identity()));
  Stick({0, 1});
  Steps(300);
  const glm::quat topBefore = top.LocalRotation(), backBefore = back.LocalRotation();
  Steps(1);
  // The spin follows the eased take-off value: at a multiplier of 1 it is 100 * 1 * 0.02 = 2 per
  // step.
  const float expected = 100.0f * extensions::MathExtensions::CubicOut(Movement().AirMultiplier()) * 0.02f;
  EXPECT_NEAR(MathUtil::Angle(topBefore, top.LocalRotation()), expected, 0.05f);
  EXPECT_NEAR(MathUtil::Angle(backBefore, back.LocalRotation()), expected, 0.05f);
  // About the rotor's own down and left axes.
  EXPECT_NEAR(std::fabs(glm::dot(glm::axis(glm::inverse(topBefore) * top.LocalRotation()), MathUtil::Up())),
              1, 1e-3f);
  // Multiplying by the inverse of the earlier rotation leaves one step's turn in the rotor's own
  // space. The absolute value accepts the axis with either sign, so the direction of the spin is
  // not checked.
  EXPECT_NEAR(
      std::fabs(glm::dot(glm::axis(glm::inverse(backBefore) * back.LocalRotation()), MathUtil::Right())), 1,
      1e-3f);
}

}  // namespace
}  // namespace skyrend::testing
