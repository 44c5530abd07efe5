#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "EconomyWorld.h"
#include "core/Constants.h"
#include "helicopter/MarketZone.h"
#include "helicopter/Wallet.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

class WalletTest : public EconomyWorld {
 protected:
  void Load(const nlohmann::json& walletFields = nlohmann::json::object(),
            const nlohmann::json& marketFields = nlohmann::json::object()) {
    File(EconomyScenePath, EconomyScene(walletFields, marketFields));
    LoadScene(EconomyScenePath);
    Frames(1);
  }
  Wallet& GetWallet() { return Get<Wallet>("Overlay/WalletCounter"); }
  MarketZone& Market() { return Get<MarketZone>("Zones/MarketZone"); }
  SceneObject& BuyButton() { return Find("Overlay/RadarMenu/Buy"); }
  std::string Counter() { return Get<TextLabel>("Overlay/WalletCounter/Text").Text(); }
  std::vector<SceneObject*> FlyingCoins() {
    std::vector<SceneObject*> flying;
    for (SceneObject* coin : Find("Overlay/WalletCounter/Coins").Children())
      if (coin->ActiveSelf()) flying.push_back(coin);
    return flying;
  }
  // Runs frames until `done`, writing down every number the counter shows on the way.
  std::vector<std::string> CounterSteps(const std::function<bool()>& done) {
    std::vector<std::string> steps;
    std::string last = Counter();
    for (int i = 0; i < 600 && !done(); ++i) {
      Frames(1);
      if (Counter() != last) steps.push_back(last = Counter());
    }
    return steps;
  }
};

TEST_F(WalletTest, FifteenCoinSaleWithAPoolOfTenFliesTwoCoinsOfSevenAndEndsExact) {
  Load(nlohmann::json::object(), {{"_coinsPerResource", 5}});
  Market().Sell(3);
  // The balance moves and is saved before anything flies.
  EXPECT_EQ(GetWallet().Value(), 15);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 15);
  EXPECT_EQ(Counter(), "0");
  EXPECT_EQ(FlyingCoins().size(), 2u);

  auto steps = CounterSteps([&] { return FlyingCoins().empty() && Counter() == "15"; });
  // 15 / 2 = 7 a coin. The last coin lands as the whole flight ends, so its 14 gives way to the exact
  // balance within the same frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"7", "15"}));
  EXPECT_TRUE(analytics.Transcript().back().find("current_soft=15") != std::string::npos)
      << analytics.Transcript().back();
}

TEST_F(WalletTest, TheCoinsOfAWorldSourceStartAtItsProjectedScreenPoint) {
  Load();
  Market().Sell(1);
  const glm::vec3 screen = Camera::Main(*world)->WorldToScreenPoint(Find("Zones/MarketZone").Position());
  for (SceneObject* coin : FlyingCoins()) {
    EXPECT_NEAR(coin->Position().x, screen.x, 1e-3f);
    EXPECT_NEAR(coin->Position().y, screen.y, 1e-3f);
  }
  // The icon of the counter is where they land.
  CounterSteps([&] { return FlyingCoins().empty(); });
  for (SceneObject* coin : Find("Overlay/WalletCounter/Coins").Children()) EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(WalletTest, SpendingTheWholeBalanceStepsDownToZero) {
  prefs->SetInt(Constants::WalletCoinsKey, 30);
  Load();
  ASSERT_EQ(Counter(), "30");
  EXPECT_TRUE(GetWallet().HaveCoins(30));
  EXPECT_FALSE(GetWallet().Take(BuyButton(), 30).IsEmpty());
  EXPECT_EQ(GetWallet().Value(), 0);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 0);
  // Both coins leave together and count down as they go (15 each); the flight then ends on the balance.
  Frames(1);
  EXPECT_EQ(Counter(), "0");
  EXPECT_EQ(FlyingCoins().size(), 2u);
  CounterSteps([&] { return FlyingCoins().empty(); });
  Frames(1);
  EXPECT_EQ(Counter(), "0");
}

TEST_F(WalletTest, APoolOfFewerThanFourFliesNoCoinAndTheCounterJumps) {
  Load({{"_maxSpawnedCoins", 3}});
  Market().Sell(2);
  EXPECT_TRUE(FlyingCoins().empty());
  EXPECT_EQ(Counter(), "0");
  Frames(2);
  EXPECT_EQ(Counter(), "20");
}

TEST_F(WalletTest, EveryCoinTakesItsTurnAndThePoolNeverGrows) {
  prefs->SetInt(Constants::WalletCoinsKey, 500);
  Load();
  const std::vector<SceneObject*> coins = Find("Overlay/WalletCounter/Coins").Children();
  ASSERT_EQ(coins.size(), 10u);
  auto indexOf = [&](SceneObject* coin) {
    return static_cast<int>(std::find(coins.begin(), coins.end(), coin) - coins.begin());
  };
  // Incomes and spendings by turns, each flown to its end: two coins a change, taken in the order they came
  // back, so the ten go round; each flies from where this change starts, not from where it last landed.
  for (int change = 0; change < 12; ++change) {
    SCOPED_TRACE(change);
    const bool income = change % 2 == 0;
    if (income) {
      Market().Sell(1);
    } else {
      GetWallet().Take(BuyButton(), 5);
    }
    const std::vector<SceneObject*> flying = FlyingCoins();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(indexOf(flying[0]), (2 * change) % 10);
    EXPECT_EQ(indexOf(flying[1]), (2 * change + 1) % 10);
    const glm::vec3 start =
        income ? Camera::Main(*world)->WorldToScreenPoint(Find("Zones/MarketZone").Position())
               : Find("Overlay/WalletCounter/Icon").Position();
    for (SceneObject* coin : flying) {
      EXPECT_NEAR(coin->Position().x, start.x, 1e-3f);
      EXPECT_NEAR(coin->Position().y, start.y, 1e-3f);
    }
    CounterSteps([&] { return FlyingCoins().empty(); });
    Frames(1);
    EXPECT_EQ(Counter(), std::to_string(GetWallet().Value()));
    EXPECT_EQ(Find("Overlay/WalletCounter/Coins").Children(), coins)
        << "the same ten, kept under the counter";
  }
}

TEST_F(WalletTest, WithEveryCoinInTheAirFewerFlyAndNoneIsBuilt) {
  Load({{"_maxSpawnedCoins", 4}});  // one coin a change
  for (int sale = 0; sale < 6; ++sale) Market().Sell(1);
  EXPECT_EQ(FlyingCoins().size(), 4u);
  EXPECT_EQ(Find("Overlay/WalletCounter/Coins").Children().size(), 4u);
  CounterSteps([&] { return FlyingCoins().empty(); });
  Frames(1);
  EXPECT_EQ(Counter(), "60");
  Market().Sell(1);
  EXPECT_EQ(FlyingCoins().size(), 1u) << "landed coins fly again";
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceChangesNothing) {
  prefs->SetInt(Constants::WalletCoinsKey, 10);
  Load();
  EXPECT_TRUE(GetWallet().Take(BuyButton(), 11).IsEmpty());
  GetWallet().Take(11);
  EXPECT_EQ(GetWallet().Value(), 10);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 10);
  EXPECT_TRUE(FlyingCoins().empty());
  Frames(60);
  EXPECT_EQ(Counter(), "10");
  // The plain spending needs no flight: the counter shows the balance at once.
  GetWallet().Take(4);
  EXPECT_EQ(GetWallet().Value(), 6);
  EXPECT_EQ(Counter(), "6");
  EXPECT_TRUE(FlyingCoins().empty());
}

TEST_F(WalletTest, AnAmountOfZeroOrLessIsRefused) {
  prefs->SetInt(Constants::WalletCoinsKey, 10);
  Load();
  struct Case {
    const char* what;
    std::function<void(Wallet&, SceneObject&)> call;
  };
  const Case cases[] = {
      {"add 0", [](Wallet& w, SceneObject& o) { w.Add(o, 0); }},
      {"add -3", [](Wallet& w, SceneObject& o) { w.Add(o, -3); }},
      {"take 0 with coins", [](Wallet& w, SceneObject& o) { w.Take(o, 0); }},
      {"take -1 plain", [](Wallet& w, SceneObject&) { w.Take(-1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call(GetWallet(), BuyButton());
      ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "count");
    }
    EXPECT_EQ(GetWallet().Value(), 10);
    EXPECT_TRUE(FlyingCoins().empty());
  }
}

// A spending that starts while an income is still being counted up would show a negative number: that step
// is refused, and the other coins and the final count go on.
TEST_F(WalletTest, ACounterStepBelowZeroIsRefusedWithoutStoppingTheFlight) {
  Load();
  LogCapture log;
  Market().Sell(4);  // +40, counted up as the coins land
  GetWallet().Take(BuyButton(), 20);
  EXPECT_EQ(GetWallet().Value(), 20);
  EXPECT_EQ(FlyingCoins().size(), 4u);

  CounterSteps([&] { return FlyingCoins().empty(); });
  Frames(1);
  int refused = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("newValue") != std::string::npos) {
      ++refused;
      // Skipping the step is the design, not a failure of the flight.
      EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
  EXPECT_EQ(refused, 2);  // each leaving coin's step of -10 from 0
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(Counter(), "20");
  EXPECT_EQ(GetWallet().Value(), 20);
  // Every coin came back to the pool.
  GetWallet().Take(BuyButton(), 10);
  EXPECT_EQ(FlyingCoins().size(), 2u);
}

struct SoundCase {
  const char* what;
  nlohmann::json walletFields;
  std::function<void(Wallet&, MarketZone&, SceneObject&)> change;
  int pickups;
  int spends;
};

class WalletSoundTest : public WalletTest, public ::testing::WithParamInterface<SoundCase> {};

// An income is heard as its coins land (once when none can fly), a spending once as it leaves, a refused
// change not at all.
TEST_P(WalletSoundTest, PlaysTheCoinSoundsOfAChange) {
  const SoundCase& c = GetParam();
  prefs->SetInt(Constants::WalletCoinsKey, 30);
  Load(c.walletFields);
  c.change(GetWallet(), Market(), BuyButton());
  Seconds(2.0f);
  EXPECT_EQ(sound.Plays(Sound::CoinPickup), c.pickups);
  EXPECT_EQ(sound.Plays(Sound::CoinSpend), c.spends);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WalletSoundTest,
    ::testing::Values(SoundCase{"sale, two coins fly", nlohmann::json::object(),
                                [](Wallet&, MarketZone& m, SceneObject&) { m.Sell(3); }, 2, 0},
                      SoundCase{"sale, no coin flies",
                                {{"_maxSpawnedCoins", 3}},
                                [](Wallet&, MarketZone& m, SceneObject&) { m.Sell(3); },
                                1,
                                0},
                      SoundCase{"spending with coins", nlohmann::json::object(),
                                [](Wallet& w, MarketZone&, SceneObject& to) { w.Take(to, 20); }, 0, 1},
                      SoundCase{"plain spending", nlohmann::json::object(),
                                [](Wallet& w, MarketZone&, SceneObject&) { w.Take(20); }, 0, 1},
                      SoundCase{"refused spending", nlohmann::json::object(),
                                [](Wallet& w, MarketZone&, SceneObject& to) {
                                  w.Take(to, 31);
                                  w.Take(31);
                                },
                                0, 0}),
    [](const ::testing::TestParamInfo<SoundCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(WalletTest, WorksWithoutASoundPlayer) {
  world->SetService<ISoundPlayer>(nullptr);
  Load();
  Market().Sell(2);
  Seconds(2.0f);
  GetWallet().Take(BuyButton(), 5);
  GetWallet().Take(5);
  Seconds(2.0f);
  EXPECT_EQ(GetWallet().Value(), 10);
  EXPECT_EQ(Counter(), "10");
}

struct SavedBalance {
  int stored;
  int value;
  const char* counter;
  int warnings;
};

class WalletSavedBalanceTest : public WalletTest, public ::testing::WithParamInterface<SavedBalance> {};

TEST_P(WalletSavedBalanceTest, IsReadAtStartAndANegativeOneAsZero) {
  const SavedBalance& c = GetParam();
  prefs->SetInt(Constants::WalletCoinsKey, c.stored);
  LogCapture log;
  Load();
  EXPECT_EQ(GetWallet().Value(), c.value);
  EXPECT_EQ(Counter(), c.counter);
  int warnings = 0;
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Warning && line.text.find("_walletCoins") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, c.warnings);
  // From a repaired balance the wallet works as ever.
  Market().Sell(1);
  EXPECT_EQ(GetWallet().Value(), c.value + 10);
}

INSTANTIATE_TEST_SUITE_P(Stored, WalletSavedBalanceTest,
                         ::testing::Values(SavedBalance{-5, 0, "0", 1}, SavedBalance{0, 0, "0", 0},
                                           SavedBalance{120, 120, "120", 0}));

}  // namespace
}  // namespace skyrend::testing
