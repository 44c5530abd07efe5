/*
 * Loads object templates from JSON and checks what their instances look like, both when code
 * creates them and when a scene or another template places them. The main rule is about
 * references: those written in a template point into each instance's own objects, while those
 * written in an override are looked up in the file that holds the override. Loading collects
 * problems and returns an empty pointer on failure, so a faulty template never reaches
 * World::Instantiate. The remaining tests cover cycles, wrong overrides and templates that grow
 * too large.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

// References start at the root's id and go down by child name. The hand is named twice, once in a
// plain field and once inside a list of records, so that both places are seen to be redirected to
// the new instance.
constexpr const char* Walker = R"({
  "id": "root", "name": "Walker",
  "components": [{"type": "ProbeComponent", "fields": {
      "_target": "#root/Body/Hand", "_object": "#root/Body", "_count": 2,
      "_steps": [{"price": 5, "target": "#root/Body/Hand"}]}}],
  "children": [{"name": "Body", "children": [
      {"name": "Hand", "components": [{"type": "ProbeTarget", "fields": {"_value": 3}}]}]}]
})";

class TemplateTest : public ContentFixture {
 protected:
  TemplateTest() { File("templates/Walker.template.json", Walker); }
  // A problem here fails the test without stopping it, and the pointer may then be empty. Callers
  // that need the template check it with ASSERT_TRUE before using it.
  std::shared_ptr<const ContentTemplate> Load(const std::string& path) {
    ContentProblems problems;
    auto t = Assets().LoadTemplate(path, problems);
    EXPECT_TRUE(problems.Empty()) << Lines(problems);
    return t;
  }
};

TEST_F(TemplateTest, EachInstanceReferencesItsOwnObjects) {
  auto walker = Load("templates/Walker.template.json");
  ASSERT_TRUE(walker);
  SceneObject& a = world.Instantiate(*walker);
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity and the instance is moved but not
  // turned.
  SceneObject& b = world.Instantiate(*walker, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  auto* pa = a.GetComponent<ProbeComponent>();
  auto* pb = b.GetComponent<ProbeComponent>();
  EXPECT_EQ(pa->_target.Get(), a.FindChild("Body/Hand")->GetComponent<ProbeTarget>());
  EXPECT_EQ(pb->_target.Get(), b.FindChild("Body/Hand")->GetComponent<ProbeTarget>());
  EXPECT_EQ(pb->_object.Get(), b.FindChild("Body"));
  ASSERT_EQ(pb->_steps.size(), 1u);
  EXPECT_EQ(pb->_steps[0].price, 5);
  // The reference inside the record must lead to the same hand as the plain field, in this
  // instance and not in the first one.
  EXPECT_EQ(pb->_steps[0].target.Get(), pb->_target.Get());
  EXPECT_EQ(pb->_target->_value, 3);
  EXPECT_EQ(b.Position(), glm::vec3(5, 0, 0));
  // Awake when Instantiate returns; each copy is independent.
  EXPECT_EQ(pa->creates, 1);
  // The change must show neither in the second instance nor in one made afterwards, which would
  // read 99 if instances wrote through to the template.
  pa->_count = 99;
  EXPECT_EQ(pb->_count, 2);
  EXPECT_EQ(world.Instantiate(*walker).GetComponent<ProbeComponent>()->_count, 2);
}

TEST_F(TemplateTest, WithoutAParentAnInstanceJoinsTheActiveScene) {
  auto walker = Load("templates/Walker.template.json");
  Scene& other = world.CreateScene("scenes/Other.scene.json");
  world.SetActiveScene(other);
  SceneObject& w = world.Instantiate(*walker);
  EXPECT_EQ(w.GetScene(), &other);
  // The new root is appended after those already in the scene.
  EXPECT_EQ(other.RootObjects().back(), &w);
}

TEST_F(TemplateTest, PlacedTemplatesTakeOverridesWithReferencesIntoTheScene) {
  // The first walker is placed with an id, a name, a position and overrides, the second with none
  // of them, so the second shows what the template gives by itself. An override key is a component
  // type on the root, or a child path, a colon and the type.
  File("scenes/Arena.scene.json", R"({"objects": [
    {"id": "heli", "name": "Helicopter", "components": [{"type": "ProbeTarget", "fields": {"_value": 42}}]},
    {"template": "templates/Walker.template.json", "id": "w1", "name": "Walker A",
     "transform": {"position": [3, 0, 4]},
     "overrides": {"ProbeComponent": {"fields": {"_count": 7, "_probe": "#heli"}},
                   "Body/Hand:ProbeTarget": {"fields": {"_value": 8}}}},
    {"template": "templates/Walker.template.json"},
    {"name": "Watcher", "components": [{"type": "ProbeComponent", "fields": {"_target": "#w1/Body/Hand"}}]}
  ]})");
  Scene& s = LoadNow("scenes/Arena.scene.json");
  ASSERT_EQ(s.RootCount(), 4);
  SceneObject& a = *s.RootObjects()[1];
  SceneObject& b = *s.RootObjects()[2];
  EXPECT_EQ(a.Name(), "Walker A");
  EXPECT_EQ(b.Name(), "Walker");
  EXPECT_EQ(a.LocalPosition(), glm::vec3(3, 0, 4));
  auto* pa = a.GetComponent<ProbeComponent>();
  EXPECT_EQ(pa->_count, 7);
  // "#heli" is written in the override, so it is looked up among the scene's objects, where the
  // value is 42.
  EXPECT_EQ(pa->_probe->ProbeValue(), 42);
  // The template's own references still point into this instance.
  EXPECT_EQ(pa->_target.Get(), a.FindChild("Body/Hand")->GetComponent<ProbeTarget>());
  // The override on the hand replaces the template's 3 with 8, seen here through a reference that
  // came from the template.
  EXPECT_EQ(pa->_target->_value, 8);
  EXPECT_EQ(b.GetComponent<ProbeComponent>()->_count, 2);
  EXPECT_EQ(b.FindChild("Body/Hand")->GetComponent<ProbeTarget>()->_value, 3);
  auto* watcher = s.RootObjects()[3]->GetComponent<ProbeComponent>();
  // The Watcher reaches into a placed template: "#w1" finds the instance by the id given at its
  // placement, and the rest follows the template's child names.
  EXPECT_EQ(watcher->_target.Get(), pa->_target.Get());
}

TEST_F(TemplateTest, TemplatesNest) {
  File("templates/Pair.template.json", R"({"name": "Pair", "children": [
    {"template": "templates/Walker.template.json", "name": "Left"},
    {"template": "templates/Walker.template.json", "name": "Right",
     "overrides": {"ProbeComponent": {"enabled": false}}}]})");
  auto pair = Load("templates/Pair.template.json");
  SceneObject& p = world.Instantiate(*pair);
  ASSERT_EQ(p.ChildCount(), 2);
  auto* left = p.FindChild("Left")->GetComponent<ProbeComponent>();
  auto* right = p.FindChild("Right")->GetComponent<ProbeComponent>();
  EXPECT_TRUE(left->Enabled());
  // The override belongs to one placement, so Left keeps its probe enabled although both come from
  // the same template.
  EXPECT_FALSE(right->Enabled());
  // References stay inside their own instance even when that instance is nested in another
  // template.
  EXPECT_EQ(right->_target.Get(), p.FindChild("Right/Body/Hand")->GetComponent<ProbeTarget>());
}

TEST_F(TemplateTest, ATemplateThatContainsItselfIsRefused) {
  File("templates/Self.template.json",
       R"({"name": "Self", "children": [{"template": "templates/Self.template.json"}]})");
  File("templates/A.template.json",
       R"({"name": "A", "children": [{"template": "templates/B.template.json"}]})");
  File("templates/B.template.json",
       R"({"name": "B", "children": [{"template": "templates/A.template.json"}]})");
  ContentProblems problems;
  // The shortest cycle, a template that places itself. The message spells out the chain of files
  // that leads back to the start.
  EXPECT_FALSE(Assets().LoadTemplate("templates/Self.template.json", problems));
  EXPECT_TRUE(
      problems.Contains("templates/Self.template.json: $.children[0].template: template "
                        "'templates/Self.template.json' contains itself "
                        "(templates/Self.template.json > templates/Self.template.json)"))
      << Lines(problems);
  // Emptied because the comparison of both loads further down must not include the problems of the
  // first cycle.
  problems = {};
  EXPECT_FALSE(Assets().LoadTemplate("templates/A.template.json", problems));
  // The cycle is reported where it closes: A places B, and B names A again, so the fault belongs
  // to B's file. A then gets a line of its own saying that B has problems.
  EXPECT_TRUE(problems.Contains(
      "templates/B.template.json: $.children[0].template: template 'templates/A.template.json' contains "
      "itself "
      "(templates/A.template.json > templates/B.template.json > templates/A.template.json)"))
      << Lines(problems);
  EXPECT_TRUE(
      problems.Contains("templates/A.template.json: $.children[0].template: template "
                        "'templates/B.template.json' has problems"));
  // Asking again repeats the problems instead of forgetting them.
  ContentProblems again;
  EXPECT_FALSE(Assets().LoadTemplate("templates/A.template.json", again));
  EXPECT_EQ(Lines(again), Lines(problems));
}

TEST_F(TemplateTest, ATemplateMayNameItselfInAField) {
  // Here the template is named in a field, which is a reference and not a placed child. Building
  // one Splitter does not build another, so this is no cycle.
  File(
      "templates/Splitter.template.json",
      R"({"name": "Splitter", "components": [{"type": "ProbeComponent", "fields": {"_template": "templates/Splitter.template.json"}}]})");
  auto t = Load("templates/Splitter.template.json");
  ASSERT_TRUE(t);
  SceneObject& s = world.Instantiate(*t);
  auto* p = s.GetComponent<ProbeComponent>();
  ASSERT_TRUE(p->_template);
  // The field holds the very template that was loaded, not a second copy of it.
  EXPECT_EQ(p->_template.Get(), t.get());
  EXPECT_EQ(world.Instantiate(*p->_template).Name(), "Splitter");
}

TEST_F(TemplateTest, OverridesNameRealTargets) {
  // Each pair is one override and its expected message. The index in brackets counts from 0:
  // "ProbeTarget[1]" asks for the second one, hence "has 1 ProbeTarget, not 2".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("Nope": {})", "unknown component type 'Nope'"},
      {R"("ProbeTarget": {})", "the template has no ProbeTarget on its root"},
      {R"("Body/Foot:ProbeTarget": {})", "no object 'Body/Foot' below it"},
      {R"("Body/Hand:ProbeTarget[1]": {})", "the template has 1 ProbeTarget on 'Body/Hand', not 2"},
      {R"("ProbeComponent": {"fields": {"_count": "many"}})", "expected a whole number, got a text"},
      {R"("ProbeComponent": {"fields": {"_count": -4}})", "must not be negative"},
      {R"("ProbeComponent": {"colour": 1})", "unknown key 'colour' (an override has enabled, fields)"},
  };
  int n = 0;
  for (auto& [override, message] : cases) {
    SCOPED_TRACE(override);
    const std::string path = "scenes/o" + std::to_string(n++) + ".scene.json";
    File(path,
         R"({"objects": [{"template": "templates/Walker.template.json", "overrides": {)" + override + "}}]}");
    LogCapture quiet;
    auto op = Scenes().LoadSceneNow(path);
    EXPECT_EQ(op.GetScene(), nullptr);
    // Exactly one problem is expected, so a wrong override must not set off further messages. The
    // count also guards the Items()[0] reads below.
    ASSERT_EQ(op.Problems().Count(), 1) << Lines(op.Problems());
    EXPECT_EQ(op.Problems().Items()[0].message, message);
    // rfind with start 0 can match only at the beginning, so this tests that the path starts with
    // the overrides key. What follows it differs from case to case.
    EXPECT_EQ(op.Problems().Items()[0].path.rfind("$.objects[0].overrides", 0), 0u);
  }
}

TEST_F(TemplateTest, AnExplosiveTemplateIsRefused) {
  // Ten of ten of ten... placed templates: a small file that would build millions of objects.
  File("templates/L0.template.json", R"({"name": "leaf"})");
  // Each level is one object with ten placed copies of the level below, so the sizes run 1, 11,
  // 111, 1111, 11111 and 111111. L5 is the first to pass 100000, which is why the problem names L5
  // although L6 was asked for.
  for (int level = 1; level <= 6; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"template": "templates/L)" + std::to_string(level - 1) +
                  R"(.template.json"})";
    File("templates/L" + std::to_string(level) + ".template.json",
         R"({"name": "n", "children": [)" + children + "]}");
  }
  ContentProblems problems;
  EXPECT_FALSE(Assets().LoadTemplate("templates/L6.template.json", problems));
  EXPECT_TRUE(problems.Contains(
      "templates/L5.template.json: $: builds more than 100000 objects (placed templates included)"))
      << Lines(problems);
}

TEST_F(TemplateTest, AFailedTemplateCannotBeInstantiated) {
  File("templates/Bad.template.json", R"({"name": 3})");
  LogCapture quiet;
  ContentProblems problems;
  EXPECT_FALSE(Assets().LoadTemplate("templates/Bad.template.json", problems));
  // Made by hand and never filled by a load. Instantiating it must throw instead of giving an
  // empty object.
  ContentTemplate orphan("templates/Never.template.json");
  EXPECT_THROW(world.Instantiate(orphan), InvalidOperationError);
  // The throw must leave nothing half-built behind in the world.
  EXPECT_EQ(world.ObjectCount(), 0);
}

}  // namespace
}  // namespace skyrend::testing
