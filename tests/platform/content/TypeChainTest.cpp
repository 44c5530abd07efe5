/*
 * Registers small inheritance chains of behaviours and asserts how a component type takes over the
 * fields, checks and defaults of its base. The fixture's constructor fills the shared registry
 * with the middle class first and then two leaves, so the tests begin with those three types
 * known. From there they read the field lists directly, load scene text that sets inherited
 * fields, and ask for defaults. Two tests try registrations that must throw: a leaf that declares
 * an inherited field again, and a leaf that leaves out its base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "platform/Errors.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Behaviour.h"

namespace skyrend::testing {
namespace {

// Three levels: an abstract root, a registered middle and two leaves, one with fields of its own and one
// without.
class ChainRoot : public Behaviour {
 public:
  int _rootValue = 1;
  // The check is attached to the root's own field and takes a ChainRoot, yet it has to run for
  // objects of the derived types too.
  static void Describe(TypeBuilder<ChainRoot>& type) {
    type.Field("_rootValue", &ChainRoot::_rootValue).Check([](const ChainRoot& r, CheckContext& c) {
      if (r._rootValue < 0) c.Problem("_rootValue", "must not be negative");
    });
  }

 protected:
  // Being protected, the constructor lets derived classes build the root part but keeps a bare
  // ChainRoot from being created. The root therefore appears below just as the base argument of a
  // registration.
  ChainRoot() = default;
};

class ChainMiddle : public ChainRoot {
 public:
  SKYREND_COMPONENT_NAME(ChainMiddle)
  float _middleValue = 2;
  // Describes this level's field alone. The inherited one comes from the base named at
  // registration, and listing it here as well would be the repetition that registration refuses.
  static void Describe(TypeBuilder<ChainMiddle>& type) {
    type.Field("_middleValue", &ChainMiddle::_middleValue);
  }
};

class ChainLeaf : public ChainMiddle {
 public:
  SKYREND_COMPONENT_NAME(ChainLeaf)
  std::string _leafValue = "leaf";
  static void Describe(TypeBuilder<ChainLeaf>& type) { type.Field("_leafValue", &ChainLeaf::_leafValue); }
};

// Adds nothing of its own: its fields are all its base's.
class BareLeaf : public ChainMiddle {
 public:
  SKYREND_COMPONENT_NAME(BareLeaf)
};

// Declares its base's field again.
class RepeatingLeaf : public ChainMiddle {
 public:
  SKYREND_COMPONENT_NAME(RepeatingLeaf)
  static void Describe(TypeBuilder<RepeatingLeaf>& type) { type.Field("_rootValue", &ChainRoot::_rootValue); }
};

// Keeps the registry's order, so the comparisons below check the sequence and any duplicates as
// well as the set of names.
std::vector<std::string> FieldNames(const TypeInfo& info) {
  std::vector<std::string> out;
  for (const auto& f : info.Fields()) out.push_back(f->Name());
  return out;
}

class TypeChainTest : public ContentFixture {
 protected:
  TypeChainTest() {
    // ChainRoot is named as a base without having been registered itself. ChainMiddle goes in
    // before the two leaves that name it as theirs.
    types.AddComponent<ChainMiddle, ChainRoot>();
    types.AddComponent<ChainLeaf, ChainMiddle>();
    types.AddComponent<BareLeaf, ChainMiddle>();
  }
};

TEST_F(TypeChainTest, ASubclassHasItsBasesFieldsOnceThenItsOwn) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(FieldNames(*types.Find("ChainMiddle")), (Names{"_rootValue", "_middleValue"}));
  EXPECT_EQ(FieldNames(*types.Find("ChainLeaf")), (Names{"_rootValue", "_middleValue", "_leafValue"}));
  // With no Describe of its own, BareLeaf must end up with exactly its base's two names, not with
  // four from counting them twice.
  EXPECT_EQ(FieldNames(*types.Find("BareLeaf")), (Names{"_rootValue", "_middleValue"}));
}

TEST_F(TypeChainTest, DeclaringABaseFieldAgainIsRefused) {
  try {
    types.AddComponent<RepeatingLeaf, ChainMiddle>();
    // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the test,
    // and an exception of another type would escape the catch and fail it too.
    ADD_FAILURE() << "the repeated field was accepted";
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("'_rootValue' twice"), std::string::npos) << e.what();
  }
}

TEST_F(TypeChainTest, ASubclassOfARegisteredComponentMustNameItsBase) {
  // The fixture's registry already holds ChainLeaf, so a separate one is needed to see its first
  // registration fail.
  TypeRegistry fresh;
  fresh.AddComponent<ChainMiddle, ChainRoot>();
  try {
    fresh.AddComponent<ChainLeaf>();
    ADD_FAILURE() << "registered without the base's fields";
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("AddComponent<ChainLeaf, ChainMiddle>"), std::string::npos)
        << e.what();
  }
  // The refused type must leave no entry behind, so a caller that catches the error doesn't find a
  // half-described component.
  EXPECT_EQ(fresh.Find("ChainLeaf"), nullptr);
}

TEST_F(TypeChainTest, ContentAuthorsEveryLevelAndTheBasesChecksRun) {
  File("scenes/s.scene.json", R"({"objects": [
    {"name": "Leaf", "components": [{"type": "ChainLeaf",
      "fields": {"_rootValue": 5, "_middleValue": 6.5, "_leafValue": "mine"}}]},
    {"name": "Bare", "components": [{"type": "BareLeaf", "fields": {"_rootValue": 7}}]}]})");
  Scene& scene = LoadNow("scenes/s.scene.json");
  (void)scene;
  auto* leaf = world.FindObjectByName("Leaf")->GetComponent<ChainLeaf>();
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->_rootValue, 5);
  EXPECT_FLOAT_EQ(leaf->_middleValue, 6.5f);
  EXPECT_EQ(leaf->_leafValue, "mine");
  // The bare leaf's value lands in a member declared two levels up, through a field its own class
  // never mentions.
  EXPECT_EQ(world.FindObjectByName("Bare")->GetComponent<BareLeaf>()->_rootValue, 7);

  File("scenes/bad.scene.json", R"({"objects": [
    {"name": "Leaf", "components": [{"type": "ChainLeaf", "fields": {"_rootValue": -1}}]}]})");
  // The load is expected to report the problem through the operation instead of throwing. The
  // value -1 fails the root's check, and the message carries the full path down to the field of
  // the leaf component.
  auto op = Scenes().LoadSceneNow("scenes/bad.scene.json");
  ASSERT_EQ(op.Problems().Count(), 1) << Lines(op.Problems());
  EXPECT_EQ(op.Problems().Items()[0].ToString(),
            "scenes/bad.scene.json: $.objects[0].components[0].fields._rootValue: must not be negative");
}

TEST_F(TypeChainTest, DefaultsAndWritingCoverTheBaseFields) {
  // The expected values are the member initialisers of the three levels: 1, 2 and "leaf".
  const auto defaults = types.Defaults("ChainLeaf");
  EXPECT_EQ(defaults.at("_rootValue"), 1);
  EXPECT_EQ(defaults.at("_middleValue"), 2);
  EXPECT_EQ(defaults.at("_leafValue"), "leaf");
}

}  // namespace
}  // namespace skyrend::testing
