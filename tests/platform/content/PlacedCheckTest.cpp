// The checks that see more than a component's own values: the components beside it, whether a field was
// authored, and checks that wait for a scene to place a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend::testing {
namespace {

// The sibling that Timer looks for, and the type its _target refers to.
class Lamp : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Lamp)
  static void Describe(TypeBuilder<Lamp>& type) { type.Field("_watts", &Lamp::_watts); }
  float _watts = 40.0f;
};

// Needs a Lamp beside it, a switch the level gives it, and a target reference authored somewhere.
class Timer : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Timer)
  static void Describe(TypeBuilder<Timer>& type) {
    // The two checks differ in when they can be answered. The Lamp must be in the same object,
    // which a template already shows by itself. The switch may come from an override, so judging
    // it in the template file would reject templates that are completed where they are placed.
    type.Field("_switch", &Timer::_switch)
        .Field("_target", &Timer::_target)
        .Check([](const Timer&, CheckContext& c) {
          // An empty field name puts the problem on the component's fields as a whole, so the line
          // ends in "components[0].fields: needs a Lamp beside it".
          if (!c.Sibling<Lamp>()) c.Problem("", "needs a Lamp beside it");
        })
        .PlacedCheck([](const Timer& t, CheckContext& c) {
          // Tests the value, so a switch that was never authored and one overridden with "" give
          // the same problem.
          if (t._switch.empty()) c.Problem("_switch", "needs the level's switch");
          // Asks whether the field was written, not whether the handle is set, because the
          // reference may not be resolved yet when this runs.
          if (!c.Authored("_target")) c.Problem("_target", "needs a target");
        });
  }
  std::string _switch;
  Handle<Lamp> _target;
};

class PlacedCheckTest : public ContentFixture {
 protected:
  // Post authors _target but leaves out _switch, so the switch is the one thing its placement has
  // to supply. Its "#post:Lamp" names an object within the template's own file.
  PlacedCheckTest() {
    types.AddComponent<Lamp>();
    types.AddComponent<Timer>();
    File("templates/Post.template.json", R"({"id": "post", "name": "Post", "components": [
      {"type": "Lamp"}, {"type": "Timer", "fields": {"_target": "#post:Lamp"}}]})");
    // A template that places the post below one of its children.
    File("templates/Street.template.json", R"({"name": "Street", "children": [
      {"name": "Corner", "children": [{"template": "templates/Post.template.json"}]}]})");
  }

  // Takes the text of the objects, without the list's brackets, and rewrites the same scene file
  // on each call. A single object is therefore always $.objects[0]. An empty result means that no
  // problem was reported.
  std::vector<std::string> ProblemsOf(const std::string& objects) {
    File("scenes/S.scene.json", R"({"objects": [)" + objects + "]}");
    auto op = Scenes().LoadSceneNow("scenes/S.scene.json");
    std::vector<std::string> lines;
    for (auto& p : op.Problems().Items()) lines.push_back(p.ToString());
    return lines;
  }
};

TEST_F(PlacedCheckTest, PlacedChecksSeeTheValuesWhereTheSceneFinallyPlacesThem) {
  const std::string prefix = "scenes/S.scene.json: $.objects[0].";
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> problems;
  };
  // An override key is a bare type name for a component on the placed root, as in "Timer". Further
  // down it is the path of child names below the root and then the type: "Corner/Post:Timer"
  // leaves out the root's name, Street.
  const std::vector<Case> cases = {
      {"a template alone is not checked; its placement without an override is, where the override goes",
       R"({"template": "templates/Post.template.json"})",
       {prefix + "overrides.Timer.fields._switch: needs the level's switch"}},
      {"an override gives the value",
       R"({"template": "templates/Post.template.json",
         "overrides": {"Timer": {"fields": {"_switch": "S1"}}}})",
       {}},
      {"an override that leaves it empty is named at its own place",
       R"({"template": "templates/Post.template.json",
         "overrides": {"Timer": {"fields": {"_switch": ""}}}})",
       {prefix + "overrides.Timer.fields._switch: needs the level's switch"}},
      {"a template placed by a template is checked at the scene's placement",
       R"({"template": "templates/Street.template.json"})",
       {prefix + "overrides[\"Corner/Post:Timer\"].fields._switch: needs the level's switch"}},
      {"and its override from the scene reaches it",
       R"({"template": "templates/Street.template.json",
         "overrides": {"Corner/Post:Timer": {"fields": {"_switch": "S2"}}}})",
       {}},
      {"a component authored in the scene: its siblings and its authored fields",
       R"({"name": "Bare",
         "components": [{"type": "Timer", "fields": {"_switch": "S3"}}]})",
       {prefix + "components[0].fields: needs a Lamp beside it",
        prefix + "components[0].fields._target: needs a target"}},
      {"a reference to an object of the file counts as authored before it is resolved",
       R"({"id": "l",
         "name": "Lit", "components": [{"type": "Lamp"}, {"type": "Timer", "fields": {"_switch": "S4",
         "_target": "#l:Lamp"}}]})",
       {}},
  };
  // Compares the complete list, so order counts and an unexpected extra line fails the case.
  // EXPECT lets the remaining cases run.
  for (const Case& c : cases) EXPECT_EQ(ProblemsOf(c.objects), c.problems) << c.what;
}

// The template has no Lamp, so its ordinary check fails under the template's own path, and the
// scene adds one line at the placement that uses it. The override supplies a switch and writes
// _target as null; no line about either field is expected.
TEST_F(PlacedCheckTest, OrdinaryChecksOfATemplateSeeItsSiblings) {
  File("templates/Dark.template.json", R"({"name": "Dark", "components": [{"type": "Timer"}]})");
  EXPECT_EQ(ProblemsOf(R"({"template": "templates/Dark.template.json",
    "overrides": {"Timer": {"fields": {"_switch": "S", "_target": null}}}})"),
            (std::vector<std::string>{
                "templates/Dark.template.json: $.components[0].fields: needs a Lamp beside it",
                "scenes/S.scene.json: $.objects[0].template: template 'templates/Dark.template.json' has "
                "problems"}));
}

}  // namespace
}  // namespace skyrend::testing
