// The autopilot's kept search answers as a fresh walk of the world would, in the same order, through every
// change a frame can make, and walks the world again only when something was made or freed.
#include "app/ComponentSurvey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace skyrend {
namespace {

class Marker : public Behaviour {};
class LateMarker : public Marker {};  // found as a Marker too, as a cast would
class Other : public Behaviour {};

using Survey = ComponentSurvey<Marker, Other>;

template <class T>
void ExpectSameAsWalk(Survey& survey, World& w, const std::string& step) {
  std::vector<T*> kept;
  for (const bool inactive : {false, true}) {
    SCOPED_TRACE(step + (inactive ? " (inactive too)" : ""));
    survey.Find(kept, inactive);
    EXPECT_EQ(kept, w.FindObjectsOfType<T>(inactive));
    EXPECT_EQ(survey.template FindFirst<T>(inactive), w.FindObjectOfType<T>(inactive));
  }
}

TEST(ComponentSurveyTest, AnswersAsAFreshWalkThroughEveryChange) {
  World w;
  Survey survey(w);
  SceneObject& a = w.CreateObject("a");
  Marker* ma = a.AddComponent<Marker>();
  a.AddComponent<Other>();
  SceneObject& b = w.CreateObject("b");
  b.AddComponent<Marker>();
  SceneObject& child = w.CreateObject("child", &b);
  child.AddComponent<LateMarker>();
  SceneObject* c = nullptr;

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"as built", [] {}},
      {"a parent switched off hides its child", [&] { b.SetActive(false); }},
      {"a component made on an inactive object is not created yet", [&] { b.AddComponent<Other>(); }},
      {"the parent back on", [&] { b.SetActive(true); }},
      {"a component disabled", [&] { ma->SetEnabled(false); }},
      {"a new object after the others",
       [&] {
         c = &w.CreateObject("c");
         c->AddComponent<Marker>();
       }},
      {"a destroy requested for the end of the frame", [&] { w.Destroy(&b); }},
      {"the frame ends and frees it", [&] { w.Frame(1.0f / 60.0f); }},
      {"a component destroyed",
       [&] {
         w.Destroy(ma);
         w.Frame(1.0f / 60.0f);
       }},
      {"an object freed at once", [&] { w.DestroyNow(*c); }},
  };
  for (const Step& s : steps) {
    s.change();
    ExpectSameAsWalk<Marker>(survey, w, s.what);
    ExpectSameAsWalk<Other>(survey, w, s.what);
  }
}

TEST(ComponentSurveyTest, WalksTheWorldAgainOnlyWhenSomethingWasMadeOrFreed) {
  World w;
  Survey survey(w);
  SceneObject& a = w.CreateObject("a");
  Marker* m = a.AddComponent<Marker>();
  std::vector<Marker*> found;
  survey.Find(found);
  EXPECT_EQ(survey.Renewals(), 1);

  // Switching things on and off, and frames in which nothing is made, keep the candidates.
  a.SetActive(false);
  survey.Find(found);
  EXPECT_TRUE(found.empty());
  a.SetActive(true);
  m->SetEnabled(false);
  m->SetEnabled(true);
  w.Frame(1.0f / 60.0f);
  survey.Find(found);
  EXPECT_EQ(found, std::vector<Marker*>{m});
  EXPECT_EQ(survey.Renewals(), 1);

  // An object made, a component made, a component freed, an object freed: each is seen.
  const std::function<void()> changes[] = {
      [&] { w.CreateObject("b"); },
      [&] { a.AddComponent<Other>(); },
      [&] {
        w.Destroy(m);
        w.Frame(1.0f / 60.0f);
      },
      [&] { w.DestroyNow(a); },
  };
  long long renewals = survey.Renewals();
  for (const auto& change : changes) {
    change();
    survey.Find(found);
    EXPECT_EQ(survey.Renewals(), ++renewals);
  }
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace skyrend
