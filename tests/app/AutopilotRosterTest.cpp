// The autopilot's roster errand in the shipped game, played in-process from the menu scene with the
// autopilot's taps: at a finished level's map it buys the cheapest locked kind its coins cover through the
// roster's own buttons and plays on; without the errand it never opens the roster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "monsters/MonsterInformation.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"

namespace skyrend::testing {
namespace {

constexpr const char* Level01 = "scenes/levels/Level01.scene.json";
constexpr const char* Level02 = "scenes/levels/Level02.scene.json";
constexpr const char* LastLevel = "scenes/levels/Level06.scene.json";
constexpr const char* RosterPath = "scenes/Roster.scene.json";
// The roster in ring order: the walker is owned from the start, the others cost 250, 600 and 2000.
const std::vector<std::string> Kinds = {"Walker", "Thrower", "Boat", "Boss"};

struct ErrandCase {
  const char* what;
  bool errand;
  const char* level;  // finished already when the game starts
  int coins;
  std::vector<std::string> owned;   // besides the walker, from an earlier run
  std::vector<std::string> bought;  // in this run
  const char* summary;              // a part of the autopilot's last line; empty: no roster part at all
};

class AutopilotRosterTest : public EconomyWorld, public ::testing::WithParamInterface<ErrandCase> {
 protected:
  models::MonsterInformation& Kind(const std::string& name) {
    return Asset<models::MonsterInformation>("assets/monsters/" + name + ".asset.json");
  }
  bool Playing(const char* path) {
    return world->ActiveScene().Path() == path && !world->FindSceneByPath(RosterPath);
  }
};

TEST_P(AutopilotRosterTest, BuysTheCheapestKindItsCoinsCoverOnlyWithTheErrand) {
  const ErrandCase& c = GetParam();
  prefs->SetString(Constants::ActiveLevelKey, c.level);
  prefs->SetInt(Constants::CurrentTaskIndexKey, 99);
  prefs->SetInt(Constants::WalletCoinsKey, c.coins);
  for (const std::string& name : c.owned) Kind(name).Unlock();
  LoadScene("scenes/Menu.scene.json");
  Autopilot pilot(*world, c.errand);
  const bool lastLevel = std::string(c.level) == LastLevel;
  // From the first level it goes on to the second; after the last there is nothing but the roster left.
  auto done = [&] {
    if (!lastLevel) return Playing(Level02);
    return Playing(LastLevel) && (c.bought.empty() || Kind(c.bought.back()).IsUnlocked());
  };
  InputSystem& input = world->System<InputSystem>();
  int frame = 0;
  for (; frame < 40000 && !done(); ++frame) {
    pilot.Feed(input);
    world->Frame(FrameTime);
  }
  ASSERT_TRUE(done()) << pilot.Summary();
  Frames(120);  // a visit that would still come has begun by now

  for (const std::string& name : Kinds) {
    const bool owned = name == "Walker" || std::count(c.owned.begin(), c.owned.end(), name) ||
                       std::count(c.bought.begin(), c.bought.end(), name);
    EXPECT_EQ(Kind(name).IsUnlocked(), owned) << name;
  }
  EXPECT_EQ(world->FindSceneByPath(RosterPath) != nullptr, false);
  const std::string summary = pilot.Summary();
  if (*c.summary) {
    EXPECT_NE(summary.find(c.summary), std::string::npos) << summary;
  } else {
    EXPECT_EQ(summary.find("roster"), std::string::npos) << summary;
  }
  if (lastLevel) {
    EXPECT_NE(summary.find("autoplay: every level complete"), std::string::npos) << summary;
  } else {
    // The second level has only just begun: the wallet holds what the roster left.
    int spent = 0;
    for (const std::string& name : c.bought) spent += Kind(name).Price();
    EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), c.coins - spent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errands, AutopilotRosterTest,
    ::testing::Values(
        ErrandCase{"OffByDefault", false, Level01, 700, {}, {}, ""},
        ErrandCase{
            "BuysTheCheapestLockedKind", true, Level01, 300, {}, {"Thrower"}, "(roster: bought Thrower)"},
        ErrandCase{"TurnsPastOwnedKinds", true, Level01, 700, {"Thrower"}, {"Boat"}, "(roster: bought Boat)"},
        ErrandCase{"WithTooFewCoinsLooksAndPlaysOn", true, Level01, 100, {}, {}, "(roster: bought nothing)"},
        ErrandCase{"AfterTheLastLevelEarnsThePriceFirst",
                   true,
                   LastLevel,
                   200,
                   {},
                   {"Thrower"},
                   "(roster: bought Thrower)"}),
    [](const ::testing::TestParamInfo<ErrandCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace skyrend::testing
