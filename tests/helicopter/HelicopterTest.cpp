/*
 * Plays the helicopter in a small level and checks how it picks targets, calls in boxes, fires,
 * sells, dies, revives, heals and opens menus. A test writes its starting values to the store,
 * calls Load() so that the helicopter starts from them, and then drives the world with Frames(),
 * Seconds() or Teleport(). Record() needs the loaded helicopter, and whether it is called before
 * or after the first frame decides if that frame's refresh shows up in the journal. The sale tests
 * near the end keep the store in a file and read it back as a restarted game would.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "helicopter/CrashAtEveryWrite.h"
#include "platform/analytics/IEventAnalytics.h"
#include "platform/analytics/UserProfile.h"
#include "platform/prefs/TempDirectory.h"

#include <string>
#include <utility>
#include <vector>

#include "HelicopterWorld.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/MenuZone.h"
#include "helicopter/Missile.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TemplatePool.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// Where the zones of the small economy level are.
const glm::vec3 MarketAt{-14, 0, -44};
const glm::vec3 UpgradeAt{0, 0, -48};
const glm::vec3 HealAt{0, 0, -32};
// High enough that the downward cast starts clear of everything on the floor.
const glm::vec3 Hover{0, 8, 0};

// Adds a journal of what the helicopter announces, and shortcuts to the objects whose state shows
// what it is doing.
class HelicopterTest : public HelicopterWorld {
 protected:
  // An entry holds the difference and then the cause as a number. In these tests 0 is a plain
  // refresh, 1 an arrived box, 2 a death and 3 a sale, so "cargo -3 3" means three boxes sold.
  void Record() {
    heli->CargoChanged.Subscribe(this, [this](int difference, CauseType cause) {
      journal.push_back("cargo " + std::to_string(difference) + " " +
                        std::to_string(static_cast<int>(cause)));
    });
  }
  // Lists the missiles in flight; the pool test passes true to the same search to count those put
  // away as well. The cadence test relies on the list being in firing order.
  std::vector<SceneObject*> Missiles() const {
    std::vector<SceneObject*> out;
    for (Missile* m : world->FindObjectsOfType<Missile>()) out.push_back(&m->Owner());
    return out;
  }
  Material& Shadow() const { return Get<GroundProjector>("Helicopter/Shadow").MaterialInstance(); }
  // Member 0 is the helicopter and member 1 its target, so check the member count before reading
  // member 1.
  CameraTargetGroup& Group() const { return Get<CameraTargetGroup>("Helicopter/CameraGroup"); }
  // A few physics steps of stick: take-off begins, but the helicopter stays where it is.
  void Nudge() {
    // Three frames are about 0.05 s of take-off, well below the 1/6 at which the helicopter starts
    // to rise or move. That is enough for the menu zones, which want a multiplier above 0.
    Stick({0, 1});
    Frames(3);
    Stick({0, 0});
    Frames(1);
  }

  // Tests may add entries of their own, which then show their order among the cargo changes.
  std::vector<std::string> journal;
};

TEST_F(HelicopterTest, TheNearestSweepWinsTheTargetAndTiesKeepTheEarlierHit) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, glm::vec3>> walkers;  // in creation order
    const char* target;                                      // "" for none
  };
  // The two tie cases swap only the creation order, which shows that neither the side nor the name
  // decides.
  const Case cases[] = {
      {"straight below beats off to the side", {{"Side", {3, 0, 0}}, {"Below", {0.5f, 0, 0}}}, "Below"},
      {"equal sweeps: the first made", {{"West", {-2, 0, 0}}, {"East", {2, 0, 0}}}, "West"},
      {"equal sweeps the other way round", {{"East", {2, 0, 0}}, {"West", {-2, 0, 0}}}, "East"},
      {"touched by the sphere but too far out", {{"Far", {4.3f, 0, 0}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new world, so walkers of an earlier case cannot be picked as targets.
    Fresh();
    std::vector<json> extra;
    for (const auto& [name, at] : c.walkers)
      for (json& o : Walker(name, at)) extra.push_back(std::move(o));
    Load(Hover, extra);
    Frames(2);
    Monster* target = heli->Target();
    // An empty name has the terminating zero as its first character, which selects the branch that
    // expects no target.
    if (*c.target)
      EXPECT_EQ(target, &Get<Monster>(c.target));
    else
      EXPECT_EQ(target, nullptr);
  }
}

TEST_F(HelicopterTest, BoxesWithinHalfTheRadiusAreCalledInAndCountedOnArrival) {
  prefs->SetInt(Constants::CargoKey, 0);
  Load(Hover, {Box("Near", {1.5f, 0, 0}), Box("Ring", {-2.5f, 0, 0})});
  Record();
  Frames(1);
  Resource& near = Get<Resource>("Near");
  EXPECT_TRUE(near.IsAttracted());
  EXPECT_FALSE(Get<Resource>("Ring").IsAttracted()) << "between half the radius and the radius";
  EXPECT_EQ(heli->Cargo(), 1) << "counted as soon as it flies";
  // The first frame's visual refresh announces the hold as it is; the box is not announced before it arrives.
  EXPECT_EQ(journal, (std::vector<std::string>{"cargo 0 0"}));
  // While a box is in flight the hold and the store differ: Cargo() already says 1, but the saved
  // count and the announcement wait for the arrival.
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 0);
  Seconds(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"cargo 0 0", "cargo 1 1"}));
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 1);
  EXPECT_EQ(Boxes().size(), 1u) << "the arrived box is gone, the other still lies";
  EXPECT_EQ(heli->Cargo(), 1);
}

TEST_F(HelicopterTest, AnArrivedBoxDroppedAgainIsCalledInAndCountedOnceMore) {
  prefs->SetInt(Constants::CargoKey, 0);
  Load(Hover, {});
  ContentProblems problems;
  auto box = GetContent().Assets().LoadTemplate("templates/pickups/Resource.template.json", problems);
  ASSERT_TRUE(box);
  TemplatePool& pool = world->System<TemplatePool>();
  // This frame uses up the first refresh before Record() listens, so the journal below holds
  // arrivals only.
  Frames(1);
  Record();
  SceneObject& first = pool.Acquire(*box, {1.5f, 0, 0}, glm::quat(1, 0, 0, 0));
  Seconds(1);
  EXPECT_EQ(heli->Cargo(), 1);
  EXPECT_FALSE(first.ActiveSelf()) << "put away on arrival";
  EXPECT_TRUE(Boxes().empty());

  SceneObject& again = pool.Acquire(*box, {-1.5f, 0, 0}, glm::quat(1, 0, 0, 0));
  // The rest of the test depends on getting the same object back: its attracted state from the
  // first trip has to be cleared, or the helicopter would not call it in again.
  ASSERT_EQ(&again, &first);
  Resource& resource = *again.GetComponent<Resource>();
  EXPECT_FALSE(resource.IsAttracted());
  EXPECT_EQ(resource.Drop(), 1) << "tells a reference from the first drop that it is another box now";
  Frames(1);
  EXPECT_TRUE(resource.IsAttracted()) << "called in like a fresh box";
  EXPECT_EQ(heli->Cargo(), 2);
  Seconds(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"cargo 1 1", "cargo 1 1"})) << "each arrival counted once";
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 2);
  EXPECT_FALSE(again.ActiveSelf());
}

TEST_F(HelicopterTest, AFullHoldLeavesBoxesLying) {
  prefs->SetInt(Constants::CargoKey, 5);
  Load(Hover, {Box("Near", {1, 0, 0})});
  // The stored 5 means a full hold only while the capacity is 5; with more room the box would
  // rightly be called in.
  ASSERT_EQ(heli->MaxCargo(), 5);
  Frames(10);
  EXPECT_FALSE(Get<Resource>("Near").IsAttracted());
  EXPECT_EQ(heli->Cargo(), 5);
}

// The interval is 0.5 s, or 30 frames. Of the 41 frames before the first launch, the 8 with the
// stick held do not count, which leaves 29 + 4 = 33.
TEST_F(HelicopterTest, MissilesFlyRightLeftRightOnlyWhileHovering) {
  Load(Hover, Walker("Prey", {0, 0, 0}, false, {{"_maxHP", 1000}}));
  // Taken before any launch and valid throughout, as the helicopter does not leave its place in
  // this test.
  const glm::vec3 right = Find("Helicopter/RightSpawnPoint").Position();
  const glm::vec3 left = Find("Helicopter/LeftSpawnPoint").Position();
  Frames(29);  // 0.48 s
  EXPECT_TRUE(Missiles().empty());
  // Holding the stick freezes the cadence where it is; a few steps do not yet lift the helicopter.
  Stick({0, 1});
  Frames(8);
  EXPECT_TRUE(Movement().Moving());
  EXPECT_TRUE(Missiles().empty());
  Stick({0, 0});
  Frames(4);  // the rest of the first interval
  std::vector<SceneObject*> fired = Missiles();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(glm::distance(fired[0]->Position(), right), 0.0f, 0.5f) << "the first from the right";
  Seconds(0.5f);
  fired = Missiles();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(glm::distance(fired[1]->Position(), left), 0.0f, 0.5f);
  Seconds(0.5f);
  fired = Missiles();
  // The newest missile is at the back of the list, so the check holds however many earlier ones
  // are still flying.
  ASSERT_GE(fired.size(), 3u);
  EXPECT_NEAR(glm::distance(fired.back()->Position(), right), 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(fired.back()->GetComponent<Missile>()->DamageDealt(),
                  heli->Modifiers()->TransformDamage(heli->Damage()));
}

TEST_F(HelicopterTest, ATickWithoutATargetStillRestartsTheCount) {
  Load(Hover, Walker("Prey", {30, 0, 0}, false, {{"_maxHP", 1000}}));
  Seconds(0.7f);  // one empty tick at 0.5 s
  EXPECT_TRUE(Missiles().empty());
  // The prey arrives 0.2 s after the empty tick. Had that tick not restarted the count, a missile
  // would leave at once; instead the next one is due at 1.0 s, between frame 57 and frame 61.
  Get<Monster>("Prey").Owner().SetPosition({0, 0, 0});
  Frames(15);  // 0.95 s: no missile yet, the count began at 0.5 s
  EXPECT_TRUE(Missiles().empty());
  Frames(4);
  EXPECT_EQ(Missiles().size(), 1u);
}

TEST_F(HelicopterTest, TheCircleAndTheCameraGroupFollowTheTarget) {
  Load(Hover, Walker("Prey", {0, 0, 0}, false, {{"_maxHP", 1000}}));
  Frames(1);
  ASSERT_EQ(Group().MemberCount(), 2);
  EXPECT_EQ(Group().GetMember(1).object.Get(), &Get<Monster>("Prey").Owner());
  // The circle's radius and the target's weight ease in over several frames, so they are compared
  // only after a second and with a tolerance.
  Seconds(1);
  EXPECT_NEAR(Shadow().GetFloat("_Radius"), heli->Radius(), 0.01f);
  EXPECT_GT(Group().GetMember(1).weight, 0.99f);
  Get<Monster>("Prey").Owner().SetPosition({30, 0, 0});
  Seconds(1);
  EXPECT_LT(Shadow().GetFloat("_Radius"), 0.01f);
  // A lost target stays in the group while its weight sinks, so the camera does not jump. This has
  // to be an ASSERT because the next line reads member 1.
  ASSERT_EQ(Group().MemberCount(), 2) << "still fading out";
  EXPECT_LT(Group().GetMember(1).weight, 0.01f);
  Seconds(3);
  EXPECT_EQ(Group().MemberCount(), 1) << "gone once its weight is down to nothing";
  EXPECT_EQ(Group().GetMember(0).object.Get(), &heli->Owner());
}

TEST_F(HelicopterTest, SellingThreeBoxesPaysForThreeAndEmptiesTheHold) {
  prefs->SetInt(Constants::CargoKey, 3);
  Load({0, 0, 0});
  Record();
  const int before = TheWallet().Value();
  Teleport(MarketAt);
  EXPECT_EQ(TheWallet().Value(), before + 3 * 10);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), before + 30);
  EXPECT_EQ(heli->Cargo(), 0);
  // Record() ran before the first frame here, so the refresh with difference 0 comes before the
  // sale.
  EXPECT_EQ(journal, (std::vector<std::string>{"cargo 0 0", "cargo -3 3"}));
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 0);
  // An empty hold over the market does nothing.
  Teleport({0, 0, 0});
  Teleport(MarketAt);
  EXPECT_EQ(TheWallet().Value(), before + 30);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(HelicopterTest, DyingWithFourBoxesAnnouncesFirstThenScattersThemAndGoesDark) {
  prefs->SetInt(Constants::CargoKey, 4);
  Load(Hover);
  Frames(1);
  Record();
  // The handler notes the state at the moment of the announcement: the circle is off and health is
  // 0, but the hold is still full, no box lies about and the object is active. Scattering and
  // switching off come after the listeners have run.
  heli->Died.Subscribe(this, [this] {
    journal.push_back("died circle " + std::to_string(Shadow().GetInt("_CircleActive")) + " hp " +
                      std::to_string(static_cast<int>(heli->HealthPoints())) + " cargo " +
                      std::to_string(heli->Cargo()) + " boxes " + std::to_string(Boxes().size()) +
                      (heli->Owner().ActiveSelf() ? " active" : " inactive"));
  });
  heli->TakeDamage(100);
  EXPECT_EQ(journal, (std::vector<std::string>{"died circle 0 hp 0 cargo 4 boxes 0 active", "cargo -4 2"}));
  EXPECT_EQ(Boxes().size(), 4u);
  EXPECT_NE(world->FindObjectByName("HelicopterExplosion"), nullptr);
  EXPECT_FALSE(heli->Owner().ActiveSelf());
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), 0);
  // Both ways of dying are tried again; neither may announce a second death or scatter more boxes.
  heli->TakeDamage(1);
  heli->Die();
  EXPECT_EQ(journal.size(), 2u) << "a helicopter that is down does not die again";
  // Without a navigation mesh the boxes land where the ray meets the floor, within reach of the wreck.
  Seconds(1);
  for (Resource* box : Boxes()) {
    const glm::vec3 p = box->Owner().Position();
    EXPECT_NEAR(p.y, 0.0f, 0.01f);
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 3.0f);
  }
}

TEST_F(HelicopterTest, BoxesScatteredOverNothingLandWhereTheHelicopterStarts) {
  // No floor and no navigation mesh: neither finds ground, so the boxes come back to the start point.
  prefs->SetInt(Constants::CargoKey, 2);
  Load({5, 0, 5}, {}, json::object(), false);
  Frames(1);
  // Death happens far from the start, so boxes found at (5, 0, 5) can only have come through the
  // fallback.
  Teleport({60, 0, 60});
  heli->TakeDamage(100);
  Seconds(1);
  ASSERT_EQ(Boxes().size(), 2u);
  for (Resource* box : Boxes())
    EXPECT_NEAR(glm::distance(box->Owner().Position(), glm::vec3(5, 0, 5)), 0, 0.01f);
}

TEST_F(HelicopterTest, ReviveBringsItBackOnTheStartWithFullHealthAndOnlyItselfFramed) {
  prefs->SetInt(Constants::CargoKey, 2);
  Load(Hover, Walker("Prey", {0, 0, 0}, false, {{"_maxHP", 1000}}));
  Frames(5);
  ASSERT_EQ(Group().MemberCount(), 2);
  heli->Revive();
  EXPECT_TRUE(heli->IsAlive()) << "a living helicopter is not revived";
  heli->TakeDamage(heli->MaxHP());
  // With the prey out of reach, a group of one cannot be the result of a target found again. It
  // also shows that reviving drops the old target at once, without the usual fade.
  Get<Monster>("Prey").Owner().SetPosition({30, 0, 0});
  Frames(2);
  heli->Revive();
  EXPECT_TRUE(heli->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(heli->HP(), 1.0f);
  EXPECT_EQ(heli->Cargo(), 0) << "the hold was saved empty at death";
  EXPECT_EQ(Group().MemberCount(), 1);
  EXPECT_EQ(Shadow().GetInt("_CircleActive"), 1);
  EXPECT_NEAR(glm::distance(heli->Owner().Position(), Hover), 0, 1e-4f);
  EXPECT_EQ(Movement().AirMultiplier(), 0.0f);
}

TEST_F(HelicopterTest, HealTicksComeAfterOneThenTenThenAHundredSeconds) {
  Load({0, 0, 0});
  Frames(1);
  // Leaves 0.5 of 3 health points, room for two full ticks of one point and a third that is cut
  // off at the maximum.
  heli->TakeDamage(2.5f);
  Teleport(HealAt);
  ASSERT_TRUE(heli->IsInsideHealZone());
  Seconds(0.95f);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), 0.5f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), 1.5f);
  EXPECT_FLOAT_EQ(heli->HealDuration(), 10.0f);
  // The waits stop just short of each tick and then step over it: 0.95 and 1.05 s around the
  // first, then about 9.85 and 10.15 s around the second.
  Seconds(9.8f);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), 1.5f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), 2.5f);
  EXPECT_FLOAT_EQ(heli->HealDuration(), 100.0f);
  // Leaving and coming back starts over from the first interval.
  Teleport({0, 0, 0});
  EXPECT_FALSE(heli->IsInsideHealZone());
  Teleport(HealAt);
  // Coming back sets the interval to 1 s again, not the 100 s reached before. The tick would bring
  // 2.5 to 3.5, which is capped at 3.
  EXPECT_FLOAT_EQ(heli->HealDuration(), 1.0f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), 3.0f) << "never above the maximum";
}

TEST_F(HelicopterTest, AMenuZoneEnteredBeforeTakeOffStaysClosed) {
  Load({0, 0, 0});
  SceneObject& menu = Find("Overlay/UpgradeMenu");
  Teleport(UpgradeAt);
  // Take-off begins while already inside. The menu opens on entering only, so the zone has to be
  // left and entered again.
  Nudge();
  EXPECT_GT(Movement().AirMultiplier(), 0.0f);
  EXPECT_FALSE(menu.ActiveSelf()) << "not opened later while staying inside";
  Teleport({0, 0, 0});
  Teleport(UpgradeAt);
  EXPECT_TRUE(menu.ActiveSelf()) << "entered again after take-off";
  Teleport({0, 0, 0});
  EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(HelicopterTest, DyingInsideZonesLeavesThemAll) {
  Load({0, 0, 0});
  // Needed before entering, since a menu zone ignores a helicopter that has not begun its
  // take-off.
  Nudge();
  SceneObject& menu = Find("Overlay/UpgradeMenu");
  Teleport(UpgradeAt);
  ASSERT_TRUE(menu.ActiveSelf());
  heli->TakeDamage(100);
  Frames(2);
  EXPECT_FALSE(menu.ActiveSelf());
  EXPECT_FALSE(Get<MenuZone>("Zones/UpgradeZone").IsInZone());

  heli->Revive();
  heli->Owner().SetPosition(HealAt);
  Frames(2);
  ASSERT_TRUE(heli->IsInsideHealZone());
  heli->TakeDamage(heli->MaxHP());
  // Checked without a frame in between: death itself has to end the stay in the heal zone.
  EXPECT_FALSE(heli->IsInsideHealZone());
  heli->Revive();  // back at the start, far from the heal zone
  heli->TakeDamage(1);
  // Two seconds are longer than the first heal interval of 1 s, so a stay that had not ended would
  // show as a healed point.
  Seconds(2);
  EXPECT_FLOAT_EQ(heli->HealthPoints(), heli->MaxHP() - 1) << "no healing outside the zone";
}

TEST_F(HelicopterTest, LeavingAZoneWhoseMenuIsGoneClosesNothingAndThrowsNothing) {
  Load({0, 0, 0});
  Nudge();
  SceneObject& menu = Find("Overlay/UpgradeMenu");
  Teleport(UpgradeAt);
  ASSERT_TRUE(menu.ActiveSelf());
  // The zone is still occupied when its menu goes, and the frame after this lets the removal
  // finish. Leaving must then cope with a menu that no longer exists.
  world->Destroy(&menu);
  Frames(1);
  LogCapture log;
  Teleport({0, 0, 0});
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
  EXPECT_FALSE(Get<MenuZone>("Zones/UpgradeZone").IsInZone());
}

TEST_F(HelicopterTest, NegativeDamageOrHealingIsRefusedAndChangesNothing) {
  Load({0, 0, 0});
  Frames(1);
  const float hp = heli->HealthPoints();
  try {
    // FAIL() returns from the test, so it is reached only if the call accepts the negative value.
    // The exception has to name the parameter that was refused.
    heli->TakeDamage(-1);
    FAIL();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "damage");
  }
  try {
    heli->Heal(-0.5f);
    FAIL();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "amount");
  }
  EXPECT_EQ(heli->HealthPoints(), hp);
  heli->TakeDamage(2);
  heli->Heal(5);
  EXPECT_EQ(heli->HealthPoints(), heli->MaxHP());
}

TEST_F(HelicopterTest, UpgradesRefreshTheLooksAndAnnounceThemselves) {
  Load({0, 0, 0});
  Frames(1);
  Record();
  int refreshed = 0;
  heli->ModifiersChanged.Subscribe(this, [&] { ++refreshed; });
  HelicopterModifiers& model = *heli->Modifiers();
  const glm::vec3 size = heli->Owner().LocalScale();
  const float maxHP = heli->MaxHP();
  // An upgrade announces the hold with a difference of 0, so listeners can redraw it although no
  // box came or went.
  model.SetCargoLevel(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"cargo 0 0"}));
  EXPECT_EQ(refreshed, 1);
  // The visual value is added to 1 and scales the starting size: 0.3 would make the helicopter 1.3
  // times as large.
  EXPECT_FLOAT_EQ(heli->Owner().LocalScale().x, size.x * (1 + model.CargoVisual()));
  model.SetHealthLevel(1);
  EXPECT_GT(heli->MaxHP(), maxHP);
  // HP() is a fraction of the maximum: 3 points out of a maximum raised to 4 would read 0.75.
  EXPECT_LT(heli->HP(), 1.0f) << "health points stay, the fraction drops";
  const Renderer& fuselage = Get<Renderer>("Helicopter/Body/Fuselage");
  EXPECT_EQ(fuselage.SharedMaterial(), AssetMaterials::Shared(*model.HealthVisual()));
}

// The monsters' side: a walker in reach hurts the real helicopter through the interface it knows.
TEST_F(HelicopterTest, AWalkerInReachHurtsTheHelicopter) {
  Load({0, 0, 0}, Walker("Biter", {0, 0, 3}, true));
  const float hp = heli->HealthPoints();
  Seconds(6);
  EXPECT_LT(heli->HealthPoints(), hp);
}

}  // namespace
}  // namespace skyrend::testing

namespace skyrend::testing {
namespace {

TEST_F(HelicopterTest, MissilesPutAwayAfterTheirBurstAreFiredAgain) {
  Load({0, 4, 0}, Walker("Prey", {0, 0, 0}, false, {{"_maxHP", 1000}}));
  Monster& prey = Get<Monster>("Prey");
  Seconds(10.05f);  // 20 ticks
  const float damage = heli->Modifiers()->TransformDamage(heli->Damage());
  // Turns the lost health back into a number of hits: 60 points lost at 3 per missile would be 20.
  // The tolerance of 2 leaves room for missiles that are still on their way.
  const float hits = (1.0f - prey.HP()) * prey.MaxHP() / damage;
  EXPECT_NEAR(hits, 20.0f, 2.0f) << "every launch still flies and hits";
  // Passing true also counts the missiles that have been put away, so this is the number ever
  // built and still kept.
  const size_t made = world->FindObjectsOfType<Missile>(true).size();
  EXPECT_LE(made, 6u) << "a handful of missiles take turns";
  EXPECT_GE(made, 2u);
  // They are the world pool's, and steady firing builds no more.
  ContentProblems problems;
  auto missile = GetContent().Assets().LoadTemplate("templates/helicopter/Missile.template.json", problems);
  ASSERT_TRUE(missile);
  TemplatePool& pool = world->System<TemplatePool>();
  EXPECT_EQ(pool.HeldCount(*missile), static_cast<int>(made));
  // Some 40 further launches must be served from the missiles that already exist.
  Seconds(20.0f);
  EXPECT_EQ(pool.HeldCount(*missile), static_cast<int>(made));
  EXPECT_EQ(world->FindObjectsOfType<Missile>(true).size(), made);
}

TEST_F(HelicopterTest, ASaleIsOneWriteThatACrashAtAnyPointLeavesWholeOrUndone) {
  TempDirectory tmp;
  int run = 0;
  // Each run gets a new world and a file of its own, because a run cut short leaves its file in
  // whatever state the fault caught. The starting values are written and the first frame played
  // during the setup, so only the writes of the sale are counted.
  const int writes = ExpectWholeOrNothingAtEveryWrite(
      [&] {
        const std::string path = tmp / ("prefs-" + std::to_string(++run) + ".sqlite");
        Fresh();
        UseStoreFile(path);
        prefs->SetInt(Constants::CargoKey, 3);
        prefs->SetInt(Constants::WalletCoinsKey, 5);
        Load({0, 0, 0});
        Frames(1);
        return path;
      },
      [&]() -> PrefsStore& { return *prefs; }, [&] { Teleport(MarketAt); });
  // The faults hit at k = 1 and k = 2 and the third run gets through, so 3 - 1 = 2 is returned.
  // The only states allowed in the file are 3 boxes with 5 coins, or none with 35.
  EXPECT_EQ(writes, 2);  // the balance and the emptied hold
}

// Reports the balance like the real client, but fails, and notes what a restarted game would read then.
class FailingProfileClient final : public IEventAnalytics {
 public:
  void ReportEvent(const std::string&, const AnalyticsFields&) override {}
  void ReportUserProfile(const UserProfile&) override {
    ++reports;
    // Opens the file a second time instead of asking the running store, so it sees only what has
    // been committed when the report arrives.
    const std::vector<PrefsEntry> committed = CommittedEntries(path);
    for (const PrefsEntry& e : committed) {
      if (e.key == Constants::WalletCoinsKey) coinsKept = std::get<int>(e.value);
      if (e.key == Constants::CargoKey) cargoKept = std::get<int>(e.value);
    }
    throw std::runtime_error("the analytics service is down");
  }
  std::string path;
  int reports = 0;
  // Stays at -1 if no report came or the key was not in the file, which no expected amount can be
  // mistaken for.
  int coinsKept = -1;
  int cargoKept = -1;
};

TEST_F(HelicopterTest, ASaleIsStoredBeforeAnalyticsHearsOfItAndAFailingServiceNeitherStopsNorRepeatsIt) {
  TempDirectory tmp;
  FailingProfileClient client;
  client.path = tmp / "prefs.sqlite";
  UseStoreFile(client.path);
  // Set before Load(), so the game's objects find this client from the start.
  world->SetService<IEventAnalytics>(&client);
  prefs->SetInt(Constants::CargoKey, 3);
  prefs->SetInt(Constants::WalletCoinsKey, 5);
  Load({0, 0, 0});
  LogCapture log;
  Teleport(MarketAt);
  EXPECT_EQ(client.reports, 1);
  // The 5 coins from the store plus 3 boxes at 10 each, already in the file when the client was
  // called.
  EXPECT_EQ(client.coinsKept, 35);
  EXPECT_EQ(client.cargoKept, 0);
  EXPECT_EQ(heli->Cargo(), 0);
  EXPECT_EQ(TheWallet().Value(), 35);
  // The exception ends as one warning in the log; the sale before it stands, in memory as well as
  // in the file.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // Staying in the market sells nothing more.
  Frames(30);
  EXPECT_EQ(client.reports, 1);
  // The file and the running store agree entry by entry, so the failed report left no write
  // pending.
  EXPECT_EQ(CommittedEntries(client.path), prefs->Entries());
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 35);
  world->SetService<IEventAnalytics>(&analytics);  // the client goes before the world
}

}  // namespace
}  // namespace skyrend::testing
