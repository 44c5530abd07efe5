/*
 * Checks how clip references and curves are read from scene JSON, how malformed ones are reported,
 * and how both are written back. Load wraps the given field text in a scene, has Content load it
 * from in-memory files, and returns the resulting ClipProbe, or null with the messages gathered in
 * a string. Good cases then inspect the probe's fields, while bad ones expect null and search for
 * an exact message behind a fixed path prefix. References resolve against the controller JSON
 * below, which supplies the expected names, lengths and event times. The last test calls the field
 * codecs directly for writing.
 */
#include <gtest/gtest.h>

#include "EngineWorld.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/anim/AnimationClipRef.h"
#include "platform/content/Content.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineTypes.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

// A behaviour that times itself by a clip and shapes a move by a curve, as game code does.
class ClipProbe : public Component {
 public:
  SKYREND_COMPONENT_NAME(ClipProbe)
  static void Describe(TypeBuilder<ClipProbe>& type) {
    // These strings are the JSON keys used in the scenes below, and they also appear in the paths
    // of the problem lines, so renaming one breaks both.
    type.Field("attack", &ClipProbe::attack).Field("ease", &ClipProbe::ease);
  }
  AnimationClipRef attack;
  AnimationCurve ease = AnimationCurve::Linear(0, 0, 1, 1);
};

// The cases depend on details here: Cheer is a state in both layers, so its name alone is
// ambiguous; Still has no clip; and Swing lists its events out of time order, with two named
// Attack.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {"layers": [
  {"name": "Base", "states": [
    {"name": "Idle", "clip": {"name": "Breathe", "length": 2, "loop": true}},
    {"name": "Walk", "clip": {"name": "Stride", "length": 0.8}},
    {"name": "Still"},
    {"name": "Cheer", "clip": {"name": "Win", "length": 3, "events": [{"time": 2.5, "functionName": "WinAnimEnd"}]}}]},
  {"name": "Upper", "states": [
    {"name": "Attack", "clip": {"name": "Swing", "length": 1.5, "events": [
      {"time": 0.9, "functionName": "Attack"}, {"time": 0.2, "functionName": "WindUp"},
      {"time": 1.2, "functionName": "Attack"}]}},
    {"name": "Cheer", "clip": {"name": "Wave", "length": 1}}]}]}})";

class AnimationFieldsTest : public ::testing::Test {
 protected:
  AnimationFieldsTest() {
    // Both registrations must come before Load, because the scene names ClipProbe by type and
    // Content is built with this registry.
    RegisterEngineTypes(types);
    types.AddComponent<ClipProbe>();
  }

  // Loads a scene whose one object carries a ClipProbe with the given fields; the probe, or null with the
  // problem lines in `problems`.
  ClipProbe* Load(const std::string& fields) {
    // A fresh Content replaces the previous one on each call, while the world is shared by all
    // loads in a test. The files are supplied in memory, so the root directory need not exist.
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-anim-fields");
    content->Files().SetInMemory("assets/Ogre.asset.json", kController);
    content->Files().SetInMemory("assets/Plain.asset.json", R"({"type": "Material", "fields": {}})");
    // The field text is spliced in unescaped, so callers must pass a complete JSON object, such as
    // {} for no fields.
    content->Files().SetInMemory(
        "scenes/S.scene.json",
        R"({"objects": [{"name": "Ogre", "components": [{"type": "ClipProbe", "fields": )" + fields +
            "}]}]}");
    auto op = content->Scenes().LoadSceneNow("scenes/S.scene.json");
    // Cleared here so that a test calling Load in a loop sees the problems of the latest load
    // alone. The newline after each item lets the tests match a message up to its end.
    problems.clear();
    for (auto& p : op.Problems().Items()) problems += p.ToString() + "\n";
    if (!op.GetScene()) return nullptr;
    return op.GetScene()->RootObjects().front()->GetComponent<ClipProbe>();
  }

  LogCapture log;  // a scene that does not load says so in the log too
  TypeRegistry types;
  testing::EngineWorld world;
  // Declared after the registry and the world it is built from, so it is destroyed before them.
  std::unique_ptr<Content> content;
  std::string problems;
};

// Matches the scene built in Load, with one object holding one component. A case's line continues
// the path, as in "attack.clip: ...", so changing the scene's shape means changing this prefix.
const std::string kAt = "scenes/S.scene.json: $.objects[0].components[0].fields.";

TEST_F(AnimationFieldsTest, AClipReferenceGivesTheClipsLengthAndEventTimes) {
  ClipProbe* p = Load(R"({"attack": {"controller": "assets/Ogre.asset.json", "state": "Attack"}})");
  ASSERT_NE(p, nullptr) << problems;
  ASSERT_TRUE(p->attack);
  EXPECT_EQ(p->attack.Clip()->name, "Swing");
  EXPECT_FLOAT_EQ(p->attack.Length(), 1.5f);
  ASSERT_EQ(p->attack.Events().size(), 3u);
  ASSERT_NE(p->attack.FirstEvent(), nullptr);
  EXPECT_EQ(p->attack.FirstEvent()->functionName, "WindUp");  // the earliest, not the first written
  // Two events carry this name, at 0.9 and 1.2, and the earlier time is returned. The result is
  // optional, so a name without an event is distinct from an event at time 0.
  EXPECT_FLOAT_EQ(*p->attack.EventTime("Attack"), 0.9f);
  EXPECT_FALSE(p->attack.EventTime("HideBody").has_value());
}

TEST_F(AnimationFieldsTest, ClipsAndStatesAreFoundByName) {
  const struct {
    const char* ref;
    const char* clip;
    float length;
  } cases[] = {
      {R"({"controller": "assets/Ogre.asset.json", "clip": "Stride"})", "Stride", 0.8f},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Idle"})", "Breathe", 2.0f},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Cheer", "layer": "Upper"})", "Wave", 1.0f},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Cheer", "layer": "Base"})", "Win", 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    ClipProbe* p = Load(std::string(R"({"attack": )") + c.ref + "}");
    ASSERT_NE(p, nullptr) << problems;
    ASSERT_TRUE(p->attack);
    EXPECT_EQ(p->attack.Clip()->name, c.clip);
    EXPECT_FLOAT_EQ(p->attack.Length(), c.length);
  }
  // An explicit null is accepted and gives an empty reference. Its accessors can still be called
  // without a clip: the length is 0, the event list is empty and the first event is null.
  ClipProbe* none = Load(R"({"attack": null})");
  ASSERT_NE(none, nullptr) << problems;
  EXPECT_FALSE(none->attack);
  EXPECT_EQ(none->attack.Length(), 0.0f);
  EXPECT_TRUE(none->attack.Events().empty());
  EXPECT_EQ(none->attack.FirstEvent(), nullptr);
}

// One bad reference makes the whole scene fail, so Load returns null. The names in a message
// follow controller order across layers, and Cheer is listed once although two layers have it.
// With a layer given, the list narrows: Attack looked up in Base offers Idle, Walk, Still and
// Cheer.
TEST_F(AnimationFieldsTest, ABadClipReferenceIsAProblemLine) {
  const struct {
    const char* ref;
    const char* line;
  } cases[] = {
      {R"({"controller": "assets/Ogre.asset.json", "clip": "Smash"})",
       "attack.clip: the controller has no clip 'Smash' (clips: 'Breathe', 'Stride', 'Win', 'Swing', "
       "'Wave')"},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Smash"})",
       "attack.state: the controller has no state 'Smash' (states: 'Idle', 'Walk', 'Still', 'Cheer', "
       "'Attack')"},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Still"})",
       "attack.state: state 'Still' of layer 'Base' plays no clip"},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Cheer"})",
       "attack.state: state 'Cheer' is in layers 'Base', 'Upper': name one with \"layer\""},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Attack", "layer": "Legs"})",
       "attack.state: the controller has no layer 'Legs' (layers: 'Base', 'Upper')"},
      {R"({"controller": "assets/Ogre.asset.json", "state": "Attack", "layer": "Base"})",
       "attack.state: the controller has no state 'Attack' (states: 'Idle', 'Walk', 'Still', 'Cheer')"},
      {R"({"controller": "assets/Ogre.asset.json", "clip": "Swing", "layer": "Upper"})",
       "attack: a \"layer\" narrows a \"state\" only"},
      {R"({"controller": "assets/Ogre.asset.json", "clip": "Swing", "state": "Attack"})",
       "attack: names both a \"clip\" and a \"state\": keep one"},
      {R"({"controller": "assets/Ogre.asset.json"})", "attack: names neither a \"clip\" nor a \"state\""},
      {R"({"clip": "Swing"})", "attack: names no \"controller\""},
      {R"({"controller": "assets/Ogre.asset.json", "clip": 3})",
       "attack.clip: expected a text, got a number"},
      {R"({"controller": "assets/Ogre.asset.json", "clip": "Swing", "speed": 2})",
       "attack.speed: unknown field 'speed' of a clip reference (controller, clip, state, layer)"},
      {R"({"controller": "assets/Plain.asset.json", "clip": "Swing"})",
       "attack.controller: 'assets/Plain.asset.json' is a Material, expected an animator controller"},
      {R"("Swing")",
       "attack: expected a clip of an animator controller ({\"controller\": path, \"clip\" or \"state\": "
       "name}), got a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    EXPECT_EQ(Load(std::string(R"({"attack": )") + c.ref + "}"), nullptr);
    // Searching rather than comparing allows further problem lines, while the prefix and the
    // closing newline still pin down the path and the end of the message.
    EXPECT_NE(problems.find(kAt + c.line + "\n"), std::string::npos) << problems;
  }
}

TEST_F(AnimationFieldsTest, ACurveIsAuthoredAsItsKeys) {
  // Mixes the three accepted key forms: four numbers with tangents, two numbers without, and an
  // object. A tangent left out reads as 0, as the second key shows.
  ClipProbe* p = Load(R"({"ease": [[0, 0, 0, 2], [0.5, 1], {"time": 1, "value": 0.5, "inTangent": -1}]})");
  ASSERT_NE(p, nullptr) << problems;
  ASSERT_EQ(p->ease.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(p->ease.Keys()[0].outTangent, 2.0f);
  EXPECT_FLOAT_EQ(p->ease.Keys()[1].inTangent, 0.0f);
  EXPECT_FLOAT_EQ(p->ease.Keys()[2].inTangent, -1.0f);
  EXPECT_FLOAT_EQ(p->ease.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(p->ease.Evaluate(2.0f), 0.5f);  // held after the last key
  // Hermite between the first two keys: slope 2 leaving 0, flat arriving at 1.
  const float s = 0.5f, h10 = s * s * s - 2 * s * s + s, h01 = -2 * s * s * s + 3 * s * s;
  // Time 0.25 is halfway through a segment 0.5 long, so s = 0.5, h10 = 0.125 and h01 = 0.5.
  // Tangents are per unit of time, hence the factor 0.5: 0.125 · 0.5 · 2 + 0.5 · 1 = 0.625.
  EXPECT_NEAR(p->ease.Evaluate(0.25f), h10 * 0.5f * 2.0f + h01 * 1.0f, 1e-6f);

  ClipProbe* plain = Load("{}");
  ASSERT_NE(plain, nullptr) << problems;
  EXPECT_FLOAT_EQ(plain->ease.Evaluate(0.25f), 0.25f);  // the declared default stays
}

// A list key has two or four numbers, so lengths 1 and 3 are refused. The first index in a path is
// the key and the second the number inside it: ease[1][1] is the second key's value. 1e39 parses
// as a double but exceeds the float range, and a key at 0.2 after one at 0.5 is rejected, not
// sorted.
TEST_F(AnimationFieldsTest, ABadCurveIsAProblemLine) {
  const struct {
    const char* curve;
    const char* line;
  } cases[] = {
      {"[[0, 0], [1]]",
       "ease[1]: expected a key [time, value] or [time, value, inTangent, outTangent], got a list of 1"},
      {"[[0, 0], [1, 1, 0]]",
       "ease[1]: expected a key [time, value] or [time, value, inTangent, outTangent], got a list of 3"},
      {"[[0, 0], [1, \"x\"]]", "ease[1][1]: expected a number, got a text"},
      {"[[0, 0], [1, 1e39]]", "ease[1][1]: number out of range"},
      {"[[0.5, 0], [0.2, 1]]",
       "ease[1]: key at time 0.2 comes after a key at time 0.5: keys go in time order"},
      {"[{\"time\": 0, \"value\": 1, \"slope\": 2}]",
       "ease[0].slope: unknown field 'slope' of a curve key (time, value, inTangent, outTangent)"},
      {"[{\"value\": 1}]", "ease[0]: a curve key needs a \"time\" and a \"value\""},
      {"[3]", "ease[0]: expected a key [time, value] or [time, value, inTangent, outTangent], got a number"},
      {"{\"keys\": []}",
       "ease: expected a curve (a list of keys, each [time, value] or [time, value, inTangent, outTangent]), "
       "got "
       "an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curve);
    EXPECT_EQ(Load(std::string(R"({"ease": )") + c.curve + "}"), nullptr);
    EXPECT_NE(problems.find(kAt + c.line + "\n"), std::string::npos) << problems;
  }
}

TEST_F(AnimationFieldsTest, BothKindsWriteBackAsAuthored) {
  ClipProbe* p =
      Load(R"({"attack": {"controller": "assets/Ogre.asset.json", "state": "Cheer", "layer": "Upper"},
                         "ease": [[0, 0, 0, 2], [0.5, 1], [1, 0.88, -1, 0]]})");
  ASSERT_NE(p, nullptr) << problems;
  using ClipCodec = FieldCodec<AnimationClipRef, void>;
  using CurveCodec = FieldCodec<AnimationCurve, void>;
  // The reference keeps the state and layer it was authored with, not the clip Wave they resolve
  // to. The keys come out in alphabetical order, so layer precedes state here, unlike in the
  // input.
  EXPECT_EQ(ClipCodec::Write(p->attack, types).dump(),
            R"({"controller":"assets/Ogre.asset.json","layer":"Upper","state":"Cheer"})");
  // A key whose tangents are both 0 shrinks to two numbers, while one nonzero tangent brings back
  // all four. 0.88 must return as written, although the nearest float widened to double is about
  // 0.87999999523.
  EXPECT_EQ(CurveCodec::Write(p->ease, types).dump(), "[[0.0,0.0,0.0,2.0],[0.5,1.0],[1.0,0.88,-1.0,0.0]]");
}

}  // namespace
}  // namespace skyrend
