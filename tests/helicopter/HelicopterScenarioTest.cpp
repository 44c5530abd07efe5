// The road of one kill on the shipped templates: the helicopter hovers over a walker until its missiles
// kill it, flies over the boxes the walker dropped until it has them all, then flies into the market and
// sells them. At the end the wallet, the saved hold and the saved balance tell the same story.
#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include "HelicopterWorld.h"
#include "core/Constants.h"
#include "helicopter/Missile.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

const glm::vec3 MarketAt{-14, 0, -44};

class HelicopterScenarioTest : public HelicopterWorld {
 protected:
  // Where the downward cast starts: the point that has to come over a box.
  glm::vec2 CastPoint() const {
    const glm::vec3 p = heli->Owner().Position() + glm::vec3(0, 0, 0.5f * heli->CurrentHeight());
    return {p.x, p.z};
  }
  // Steers the cast point toward `goal()` until `done()` or the time runs out; the stick eases off near the
  // goal so the helicopter does not overshoot.
  bool FlyUntil(const std::function<glm::vec2()>& goal, const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) {
        Stick({0, 0});
        return true;
      }
      const glm::vec2 to = goal() - CastPoint();
      const float distance = glm::length(to);
      Stick(distance > 1e-3f ? to / distance * std::min(1.0f, 0.25f + distance / 8) : glm::vec2(0));
      Frames(1);
    }
    Stick({0, 0});
    return done();
  }
};

TEST_F(HelicopterScenarioTest, KillCollectSellAndTheBooksAgree) {
  prefs->SetInt(Constants::CargoKey, 0);
  prefs->SetInt(Constants::WalletCoinsKey, 0);
  Load({0, 0, -12}, Walker("Prey", {0, 0, 0}, false, {{"ResourcesCount", 3}}));
  Monster& prey = Get<Monster>("Prey");
  int cargoEvents = 0;
  heli->CargoChanged.Subscribe(this, [&](int difference, CauseType) { cargoEvents += difference; });

  // Take off towards the walker and stop over it; hovering, the missiles do the rest.
  const glm::vec2 below(0, 0);
  ASSERT_TRUE(FlyUntil([&] { return below; }, [&] { return glm::length(CastPoint() - below) < 1; }, 20));
  EXPECT_GT(heli->CurrentHeight(), 2.0f);
  for (int i = 0; i < 600 && prey.IsAlive(); ++i) Frames(1);
  ASSERT_FALSE(prey.IsAlive()) << "the hovering helicopter's missiles kill the walker";
  EXPECT_FALSE(Movement().Moving());
  Seconds(1);  // the boxes land
  ASSERT_EQ(Boxes().size() + static_cast<size_t>(heli->Cargo()), 3u);

  // Over each box still lying until the hold has all three.
  const bool collected = FlyUntil(
      [&] {
        for (Resource* box : Boxes())
          if (!box->IsAttracted()) return glm::vec2(box->Owner().Position().x, box->Owner().Position().z);
        return CastPoint();
      },
      [&] { return Boxes().empty(); }, 30);
  ASSERT_TRUE(collected) << "boxes left: " << Boxes().size();
  EXPECT_EQ(heli->Cargo(), 3);
  EXPECT_EQ(cargoEvents, 3);
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 3);

  const bool sold =
      FlyUntil([&] { return glm::vec2(MarketAt.x, MarketAt.z); }, [&] { return heli->Cargo() == 0; }, 30);
  ASSERT_TRUE(sold);
  Seconds(2);  // the coins' flight ends

  EXPECT_EQ(TheWallet().Value(), 3 * 10);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), TheWallet().Value());
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), heli->Cargo());
  EXPECT_EQ(heli->Cargo(), 0);
  EXPECT_EQ(cargoEvents, 0);
  EXPECT_EQ(Get<TextLabel>("Overlay/WalletCounter/Text").Text(), "30");
}

}  // namespace
}  // namespace skyrend::testing
