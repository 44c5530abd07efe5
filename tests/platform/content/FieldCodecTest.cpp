/*
 * Writes a small scene for each row of a table, loads it, and checks either the loaded component
 * value or the exact problem text. A row's field and value are spliced into a ProbeComponent that
 * stands beside fixed reference targets, so a row can test plain values, files and references
 * alike. An empty problem text selects the value check, which needs a scene; otherwise the load
 * must give no scene and exactly one line. A second test leaves the fields out and compares the
 * component with the defaults that the type registry reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "ContentFixture.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

// One field authored on a ProbeComponent placed next to reference targets; either the problem it must give or
// a check of the loaded value.
struct FieldCase {
  // Spliced between quotes into the scene's JSON, so it has to be a key that needs no escaping.
  const char* field;
  // Spliced in without added quotes, so a text brings its own: "\"x\"" in C++ becomes "x" in the
  // scene, while "5" stays a number.
  const char* value;  // JSON
  // Starts with the field itself because the test puts "fields." in front. An inner path continues
  // from there, as in "_v3[1]: expected a number, got a text".
  const char*
      problem;  // "" when the value loads; else "suffix-path: message" relative to the component's fields
  // Called only when the problem is empty, so failing rows pass nullptr. A row that loads must set
  // it, since calling an empty std::function throws.
  std::function<void(const ProbeComponent&)> verify;
};

class FieldCodecTest : public ContentFixture {
 protected:
  // The asset's _count of 4 differs from the class default of 3, so reading 4 through a handle
  // proves that the file was loaded. The other two files need only exist and parse.
  FieldCodecTest() {
    File("assets/a.asset.json", R"({"type": "ProbeAsset", "fields": {"_count": 4}})");
    File("scenes/other.scene.json", R"({"objects": []})");
    File("templates/t.template.json", R"({"name": "T"})");
  }
  // The order of the root objects matters: the probe must stay fourth, because the test reads
  // index 3 both from the scene and in the problem path. The targets give different values so that
  // a check can tell which one a reference reached: 7 for the ProbeTarget on "#t" (its default), 9
  // on its child and 11 for an OtherProbe. "#plain" has no components, for the references that
  // must find none.
  std::string SceneWith(const FieldCase& c) {
    return std::string(R"({"objects": [
      {"id": "t", "name": "T", "components": [{"type": "ProbeTarget"}, {"type": "OtherProbe"}],
       "children": [{"name": "Child", "components": [{"type": "ProbeTarget", "fields": {"_value": 9}}]}]},
      {"id": "plain", "name": "Plain"},
      {"id": "o", "name": "O", "components": [{"type": "OtherProbe"}]},
      {"id": "p", "name": "P", "components": [{"type": "ProbeComponent", "fields": {")") +
           c.field + "\": " + c.value + "}}]}]}";
  }
};

TEST_F(FieldCodecTest, EachKindReadsItsValueOrSaysWhatIsWrong) {
  // Rows for one field sit together, values that load mixed with values that fail. The generic
  // lambdas take the probe as const, since that is what verify passes.
  const std::vector<FieldCase> cases = {
      {"_flag", "true", "", [](auto& p) { EXPECT_TRUE(p._flag); }},
      {"_flag", "1", "_flag: expected true or false, got a number", nullptr},
      {"_count", "5", "", [](auto& p) { EXPECT_EQ(p._count, 5); }},
      {"_count", "2.0", "", [](auto& p) { EXPECT_EQ(p._count, 2); }},
      {"_count", "2.5", "_count: expected a whole number, got 2.5", nullptr},
      {"_count", "3000000000",
       "_count: number out of range (whole numbers go from -2147483648 to 2147483647)", nullptr},
      {"_count", "\"x\"", "_count: expected a whole number, got a text", nullptr},
      {"_count", "-1", "_count: must not be negative", nullptr},
      {"_speed", "2", "", [](auto& p) { EXPECT_FLOAT_EQ(p._speed, 2.0f); }},
      {"_speed", "1e39", "_speed: number out of range", nullptr},
      {"_speed", "null", "_speed: expected a number, got null", nullptr},
      {"_label", "\"hi\"", "", [](auto& p) { EXPECT_EQ(p._label, "hi"); }},
      {"_label", "3", "_label: expected a text, got a number", nullptr},
      {"_v3", "[4, 5, 6]", "", [](auto& p) { EXPECT_EQ(p._v3, glm::vec3(4, 5, 6)); }},
      {"_v3", "[1, 2]", "_v3: expected a list of 3 numbers, got a list of 2", nullptr},
      {"_v3", "[1, \"a\", 3]", "_v3[1]: expected a number, got a text", nullptr},
      {"_color", "[0.5, 0.25, 1, 0.5]", "",
       [](auto& p) { EXPECT_EQ(p._color, Color(0.5f, 0.25f, 1, 0.5f)); }},
      {"_color", "[1, 0, 0]", "", [](auto& p) { EXPECT_EQ(p._color, Color(1, 0, 0, 1)); }},
      {"_color", "\"#FF0033\"", "",
       [](auto& p) { EXPECT_TRUE(Color::Approximately(p._color, Color(1, 0, 0.2f, 1))); }},
      {"_color", "\"#ff003380\"", "", [](auto& p) { EXPECT_NEAR(p._color.a, 128 / 255.0f, 1e-6f); }},
      {"_color", "\"#12\"", "_color: malformed colour '#12' (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])",
       nullptr},
      {"_color", "[1, 0]",
       "_color: expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got a list of 2", nullptr},
      // Z first, then X, then Y: yaw 90 turns forward towards +X, after pitching it 90 down.
      {"_rotation", "[0, 90, 0]", "",
       [](auto& p) {
         // Compared within a tolerance on each axis, because building and applying the rotation
         // rounds.
         EXPECT_TRUE(
             glm::all(glm::epsilonEqual(p._rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-5f)));
       }},
      {"_rotation", "[90, 90, 0]", "",
       [](auto& p) {
         // Pitch 90 takes +Z to -Y, and the yaw about Y then leaves it there. With yaw first, +Z
         // would go to +X and the pitch about X would keep it there.
         EXPECT_TRUE(
             glm::all(glm::epsilonEqual(p._rotation * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0), 1e-5f)));
         // Pitch takes +Y to +Z, then yaw takes that to +X. This shows that the yaw is really
         // applied, which the forward vector alone cannot, as it ends on the yaw axis.
         EXPECT_TRUE(
             glm::all(glm::epsilonEqual(p._rotation * glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 1e-5f)));
       }},
      {"_kind", "\"Large\"", "", [](auto& p) { EXPECT_EQ(p._kind, ProbeKind::Large); }},
      {"_kind", "\"Huge\"", "_kind: unknown ProbeKind 'Huge' (one of Small, Large)", nullptr},
      {"_mask", "[\"Monster\", \"Helicopter\"]", "",
       [](auto& p) {
         // RegisterProbeTypes defines Monster as layer 8 and Helicopter as layer 9, hence these
         // two bits.
         EXPECT_EQ(p._mask, LayerBits::Of({8, 9}));
       }},
      {"_mask", "[\"Ghost\"]", "_mask[0]: unknown layer 'Ghost' (known: Default, Monster, Helicopter)",
       nullptr},
      {"_numbers", "[1, 2, 3]", "",
       [](auto& p) {
         // The extra parentheses keep the macro from splitting its arguments at the commas inside
         // the braces.
         EXPECT_EQ(p._numbers, (std::vector<int>{1, 2, 3}));
       }},
      {"_numbers", "{}", "_numbers: expected a list, got an object", nullptr},
      {"_plainSteps", R"([{"price": 3, "asset": "assets/a.asset.json"}])", "",
       [](auto& p) {
         // A failed ASSERT in a lambda returns from the lambda only: it keeps the indexing below
         // from running on an empty list, and the table loop still goes on.
         ASSERT_EQ(p._plainSteps.size(), 1u);
         EXPECT_EQ(p._plainSteps[0].price, 3);
         ASSERT_TRUE(p._plainSteps[0].asset);
         EXPECT_EQ(p._plainSteps[0].asset->_count, 4);
       }},
      {"_plainSteps", R"([{"prize": 3}])", "_plainSteps[0].prize: unknown field 'prize' of PlainStep",
       nullptr},
      {"_steps", R"([{"price": -1}])", "_steps[0].price: must not be negative", nullptr},
      {"_steps", R"([{"price": 2, "target": "#t/Child"}])", "",
       [](auto& p) {
         // The path "#t/Child" must resolve to the child's ProbeTarget, so the value below is 9
         // and not the parent's 7, also when the reference sits inside a record in a list.
         ASSERT_EQ(p._steps.size(), 1u);
         EXPECT_EQ(p._steps[0].price, 2);
         ASSERT_TRUE(p._steps[0].target);
         EXPECT_EQ(p._steps[0].target->_value, 9);
       }},
      {"_template", "\"templates/t.template.json\"", "",
       [](auto& p) {
         ASSERT_TRUE(p._template);
         EXPECT_EQ(p._template->TemplateName(), "templates/t.template.json");
       }},
      {"_template", "\"templates/missing.template.json\"",
       "_template: no such file 'templates/missing.template.json'", nullptr},
      {"_template", "\"assets/a.asset.json\"",
       "_template: 'assets/a.asset.json' is not a template (the name must end in .template.json)", nullptr},
      {"_asset", "\"assets/a.asset.json\"", "", [](auto& p) { EXPECT_EQ(p._asset->_count, 4); }},
      {"_asset", "\"../a.asset.json\"", "_asset: path '../a.asset.json' leaves the content folder", nullptr},
      {"_asset", "\"/etc/passwd\"",
       "_asset: path '/etc/passwd' must be relative to the content folder, not absolute", nullptr},
      {"_asset", "\"assets\\\\a.asset.json\"",
       "_asset: path 'assets\\a.asset.json' must use '/' between folders", nullptr},
      {"_scene", "\"scenes/other.scene.json\"", "",
       [](auto& p) { EXPECT_EQ(p._scene.Path(), "scenes/other.scene.json"); }},
      {"_scene", "\"scenes/gone.scene.json\"", "_scene: no such file 'scenes/gone.scene.json'", nullptr},
      {"_object", "\"#plain\"", "", [](auto& p) { EXPECT_EQ(p._object->Name(), "Plain"); }},
      {"_object", "\"#nope\"", "_object: no object with id 'nope' in this file", nullptr},
      {"_object", "\"plain\"",
       "_object: a reference to an object of this file starts with '#' (\"#id\", \"#id/Child\", "
       "\"#id:Type\")",
       nullptr},
      {"_object", "\"#t:ProbeTarget\"",
       "_object: this field holds an object, not a component: drop ':ProbeTarget'", nullptr},
      {"_target", "\"#t\"", "", [](auto& p) { EXPECT_EQ(p._target->_value, 7); }},
      {"_target", "\"#t/Child:ProbeTarget\"", "", [](auto& p) { EXPECT_EQ(p._target->_value, 9); }},
      {"_target", "\"#t:OtherProbe\"", "_target: OtherProbe on '#t' is not a ProbeTarget", nullptr},
      {"_target", "\"#plain\"", "_target: '#plain' has no component that is a ProbeTarget", nullptr},
      {"_target", "\"#t/Missing\"", "_target: '#t' has no child 'Missing'", nullptr},
      {"_target", "\"#t:Nope\"", "_target: unknown component type 'Nope'", nullptr},
      {"_target", "\"#t:ProbeTarget[1]\"", "_target: '#t' has 1 ProbeTarget component(s), not 2", nullptr},
      {"_probe", "\"#t\"", "", [](auto& p) { EXPECT_EQ(p._probe->ProbeValue(), 7); }},
      {"_probe", "\"#t:OtherProbe\"", "", [](auto& p) { EXPECT_EQ(p._probe->ProbeValue(), 11); }},
      {"_probe", "\"#plain\"", "_probe: '#plain' has no component that is a IProbe", nullptr},
      {"_targets", "[\"#t\", null, \"#t/Child\"]", "",
       [](auto& p) {
         // The null element keeps its place as an empty handle, so the size is 3 and the child's
         // target stays at index 2.
         ASSERT_EQ(p._targets.size(), 3u);
         EXPECT_EQ(p._targets[0]->_value, 7);
         EXPECT_FALSE(p._targets[1]);
         EXPECT_EQ(p._targets[2]->_value, 9);
       }},
      {"_nope", "1", "_nope: unknown field '_nope' of ProbeComponent", nullptr},
  };
  // Numbers the scene files, so each row loads from its own path and that path in a message points
  // back to the row.
  int n = 0;
  for (const FieldCase& c : cases) {
    // Adds the field and value to failures reported in this iteration, including those inside
    // verify, whose own lines don't say which row was running.
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    const std::string path = "scenes/case" + std::to_string(n++) + ".scene.json";
    File(path, SceneWith(c));
    LogCapture quiet;
    auto op = Scenes().LoadSceneNow(path);
    if (std::string(c.problem).empty()) {
      // This ASSERT is in the test body, so a row that fails to load ends the whole test; the
      // problems are printed to show why.
      ASSERT_TRUE(op.GetScene()) << Lines(op.Problems());
      auto* probe = op.GetScene()->RootObjects().at(3)->GetComponent<ProbeComponent>();
      ASSERT_NE(probe, nullptr);
      c.verify(*probe);
    } else {
      EXPECT_EQ(op.GetScene(), nullptr);
      // For the row that sets _count to -1, the eighth, this gives "scenes/case7.scene.json:
      // $.objects[3].components[0].fields._count: must not be negative".
      const std::string expected = path + ": $.objects[3].components[0].fields." + c.problem;
      // Compares the whole text, so a second problem caused by the same value fails the row too.
      EXPECT_EQ(Lines(op.Problems()), expected + "\n");
    }
  }
}

// The scene gives the component no "fields" object at all. The numbers here repeat the member
// initializers of ProbeComponent, so the two must change together.
TEST_F(FieldCodecTest, UnauthoredFieldsKeepTheClassDefaults) {
  File("scenes/s.scene.json", R"({"objects": [{"name": "P", "components": [{"type": "ProbeComponent"}]}]})");
  auto* p = LoadNow("scenes/s.scene.json").RootObjects().at(0)->GetComponent<ProbeComponent>();
  EXPECT_EQ(p->_count, 3);
  EXPECT_FLOAT_EQ(p->_speed, 1.5f);
  EXPECT_EQ(p->_label, "none");
  EXPECT_EQ(p->_v3, glm::vec3(1, 2, 3));
  EXPECT_FALSE(p->_target);
  // The registry reports the same defaults, read from a fresh instance.
  auto defaults = types.Defaults("ProbeComponent");
  // The registry gives defaults as JSON: a vector is a list and an enum is its registered name.
  // 1.5 has an exact binary form, so comparing the float's value with a double is exact.
  EXPECT_EQ(defaults["_count"], 3);
  EXPECT_EQ(defaults["_speed"], 1.5);
  EXPECT_EQ(defaults["_v3"], nlohmann::json::parse("[1, 2, 3]"));
  EXPECT_EQ(defaults["_kind"], "Small");
}

}  // namespace
}  // namespace skyrend::testing
