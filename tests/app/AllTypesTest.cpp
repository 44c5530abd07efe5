#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AllTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {
namespace {

TEST(AllTypesTest, EveryRegisteredComponentIsNamedAsItsClassNamesItself) {
  TypeRegistry types;
  RegisterAllTypes(types);
  int components = 0;
  for (const auto& type : types.Types()) {
    if (type->Category() != TypeCategory::Component) continue;
    ++components;
    auto instance = type->MakeDetached();
    EXPECT_EQ(std::string(instance->TypeName()), type->Name());
    EXPECT_TRUE(type->IsTypeOf(*instance)) << type->Name();
  }
  EXPECT_GT(components, 0);
}

TEST(AllTypesTest, EveryTypeHasOneNameAndEveryComponentDeclaresFields) {
  // A component with no authored field is a registration that lost its base's declaration; the engine's few
  // marker components and the game's that have nothing to author (they relay calls or keep run-time state)
  // are named here.
  const std::vector<std::string> markers = {"EventSystem",   "EmptyInput", "MonsterAnimationEventsRepeater",
                                            "HealZone",      "Resource",   "CameraDepthEnabler",
                                            "SafeZone",      "ArenaBody",  "OneTimeInitializer",
                                            "PlayTimeLogger"};
  TypeRegistry types;
  RegisterAllTypes(types);
  for (const auto& type : types.Types()) {
    EXPECT_EQ(types.Find(type->Name()), type.get()) << type->Name();
    EXPECT_EQ(types.Find(type->Type()), type.get()) << type->Name();
    if (type->Category() == TypeCategory::Component &&
        std::find(markers.begin(), markers.end(), type->Name()) == markers.end()) {
      EXPECT_FALSE(type->Fields().empty()) << type->Name() << " registers no field";
    }
  }
}

}  // namespace
}  // namespace skyrend
