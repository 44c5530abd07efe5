// The roster ring: its slots, turning by drag and buttons, the clamped selection and the dark silhouettes of
// monsters still to buy.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "RosterWorld.h"
#include "menus/MonsterMenuView.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend::testing {
namespace {

using models::MonsterInformation;

class CarouselTest : public RosterWorld {};

TEST_F(CarouselTest, EveryKindStandsOnItsOwnSlotRoundTheRing) {
  Open(0);
  Frames(1);
  Carousel& ring = Ring();
  const std::vector<std::string> kinds = {Walker, Thrower, Boat, Boss};
  ASSERT_EQ(ring.Monsters().size(), kinds.size());
  SceneObject& content = Find("RosterStage/Ring/Content");
  EXPECT_FLOAT_EQ(content.LocalPosition().z, 5.0f);  // radius 10, so the front slot sits 5 in front
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i]);
    MonsterMenuView& view = *ring.Monsters()[i];
    EXPECT_EQ(view.Information(), &Asset<MonsterInformation>(kinds[i]));
    // Slot i is i slot angles on from slot 0, 10 out from the centre.
    SceneObject& slot = *content.Children()[i];
    const glm::vec3 out = slot.LocalRotation() * glm::vec3(0, 0, -10);
    const float degrees = glm::degrees(std::atan2(out.x, -out.z));
    EXPECT_NEAR(degrees, SlotAngle * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(glm::length(view.Owner().Position() - content.Position()), 10.0f, 1e-3f);
  }
}

struct DragCase {
  int from;
  float widths;  // pointer travel to the left, in carousel widths
  int to;
};

class CarouselDragTest : public CarouselTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CarouselDragTest, SettlesOnTheNearestSlotAndHalfwayOnTheEvenOne) {
  const DragCase& c = GetParam();
  Open(0);
  Frames(1);
  Ring().SetIndex(c.from);
  // The drag step counts its own pointer delta against the travel; a single step with no delta is the travel.
  Drag(-c.widths * RingWidth());
  EXPECT_EQ(Ring().Index(), c.to);
  EXPECT_FLOAT_EQ(Ring().TargetAngle(), SlotAngle * static_cast<float>(c.to));
}

INSTANTIATE_TEST_SUITE_P(Drags, CarouselDragTest,
                         ::testing::Values(DragCase{0, 0.5f, 1},     // half the width is one slot
                                           DragCase{2, -0.5f, 1},    // to the right goes back
                                           DragCase{0, 0.25f, 0},    // half a slot from an even index stays
                                           DragCase{1, 0.25f, 2},    // and from an odd one moves on
                                           DragCase{2, -0.25f, 2},   // 1.5 goes to 2
                                           DragCase{1, 0.2f, 1},     // less than half a slot snaps back
                                           DragCase{0, 0.8f, 2},     // 1.6 slots round to 2
                                           DragCase{1, 5.0f, 3},     // beyond the last slot clamps
                                           DragCase{1, -5.0f, 0}));  // and before the first

TEST_F(CarouselTest, ADragStepCountsItsPointerDeltaAgainstTheTravel) {
  Open(0);
  Frames(1);
  Carousel& ring = Ring();
  const float width = RingWidth();
  PointerEventData data;
  data.position = {640.0f, 360.0f};
  ring.OnBeginDrag(data);
  data.position.x -= 0.5f * width;
  data.delta.x = -0.1f * width;
  ring.OnDrag(data);
  // ((0.5 w) + 0.1 w * 2) / w * 2 = 1.4 slots
  EXPECT_NEAR(ring.TargetAngle(), SlotAngle * 1.4f, 1e-3f);
  ring.OnEndDrag(data);
  EXPECT_EQ(ring.Index(), 1);
}

TEST_F(CarouselTest, ACarouselWithNoWidthIgnoresDragsInsteadOfTurningForever) {
  Open(0);
  Frames(1);
  RectTransform& rect = *RectTransform::Of(Object("Carousel"));
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({0.0f, 0.0f});
  Ring().SetIndex(1);
  Drag(-300.0f);
  EXPECT_EQ(Ring().Index(), 1);
  EXPECT_FLOAT_EQ(Ring().TargetAngle(), SlotAngle);
}

TEST_F(CarouselTest, SetIndexClampsAndReportsTheSelection) {
  Open(5000);
  Frames(1);
  Carousel& ring = Ring();
  std::vector<MonsterMenuView*> reported;
  ring.SelectionChanged.Subscribe(this, [&](MonsterMenuView& v) { reported.push_back(&v); });
  struct Case {
    int asked;
    int index;
  };
  for (const Case& c : {Case{2, 2}, Case{-3, 0}, Case{99, 3}, Case{4, 3}}) {
    SCOPED_TRACE(c.asked);
    ring.SetIndex(c.asked);
    EXPECT_EQ(ring.Index(), c.index);
    EXPECT_EQ(&ring.CurrentMonster(), ring.Monsters()[static_cast<size_t>(c.index)].Get());
    EXPECT_EQ(reported.back(), &ring.CurrentMonster());
    // The button shows what the ring selected.
    EXPECT_EQ(Main().Information(), ring.CurrentMonster().Information());
  }
  EXPECT_EQ(reported.size(), 4u);
}

TEST_F(CarouselTest, TheButtonsStepTheSelectionAndHideAtTheEnds) {
  Open(0);
  Frames(1);
  Carousel& ring = Ring();
  Button& previous = Get<Button>("RosterCanvas/Previous");
  Button& next = Get<Button>("RosterCanvas/Next");
  EXPECT_FALSE(previous.Owner().ActiveSelf());
  EXPECT_TRUE(next.Owner().ActiveSelf());
  for (int i = 0; i < 3; ++i) Click(next);
  EXPECT_EQ(ring.Index(), 3);
  EXPECT_TRUE(previous.Owner().ActiveSelf());
  EXPECT_FALSE(next.Owner().ActiveSelf());
  Click(previous);
  EXPECT_EQ(ring.Index(), 2);
  EXPECT_TRUE(previous.Owner().ActiveSelf());
  EXPECT_TRUE(next.Owner().ActiveSelf());
}

TEST_F(CarouselTest, ARosterOfOneHidesBothButtons) {
  Open(0);
  Frames(1);
  MonsterInformation* only = &Asset<MonsterInformation>(Thrower);
  Carousel& ring = Ring();
  ring.Initialize(std::span<MonsterInformation* const>(&only, 1));
  ring.SetIndex(2);
  Frames(1);
  EXPECT_EQ(ring.Index(), 0);
  ASSERT_EQ(ring.Monsters().size(), 1u);
  EXPECT_EQ(ring.CurrentMonster().Information(), only);
  EXPECT_FALSE(Object("Previous").ActiveSelf());
  EXPECT_FALSE(Object("Next").ActiveSelf());
  // The old slots are gone at the end of the frame.
  EXPECT_EQ(Find("RosterStage/Ring/Content").Children().size(), 1u);
}

TEST_F(CarouselTest, TheRingEasesToTheSelectionAndShowsOnlyTheMonstersFacingTheCamera) {
  Open(0);
  Frames(1);
  Carousel& ring = Ring();
  ring.SetIndex(2);
  SceneObject& content = Find("RosterStage/Ring/Content");
  Frames(1);
  const float firstStep = glm::degrees(glm::angle(content.LocalRotation()));
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, 2 * SlotAngle);
  Seconds(3.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(content.LocalRotation())), 2 * SlotAngle, 0.1f);
  // The selected one is on show with its neighbours; the first kind, 64 degrees round, is out of show.
  for (size_t i = 0; i < ring.Monsters().size(); ++i)
    EXPECT_EQ(ring.Monsters()[i]->GetMonster()->GetRenderer()->Enabled(), i != 0) << i;
  // Turned well round, the selected monster looks away and is hidden.
  content.SetLocalRotation(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
  Frames(1);
  EXPECT_FALSE(ring.Monsters()[2]->GetMonster()->GetRenderer()->Enabled());
}

// Where the ring folds away from the camera, slots past the neighbours come out between and behind them.
class CarouselOnScreenTest : public RosterWorld, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(CarouselOnScreenTest, NoTwoMonstersOnShowStandInEachOtherAtAnySelection) {
  {
    const glm::ivec2 size = GetParam();
    world->System<Screen>().SetSize(size.x, size.y);
    Open(0);
    Frames(1);
    Carousel& ring = Ring();
    ASSERT_NE(Camera::Main(*world), nullptr);
    for (int index = 0; index < static_cast<int>(ring.Monsters().size()); ++index) {
      SCOPED_TRACE(fmt::format("{}x{}, selection {}", size.x, size.y, index));
      ring.SetIndex(index);
      Seconds(3.0f);
      std::vector<std::pair<size_t, ScreenBox>> shown;
      for (size_t i = 0; i < ring.Monsters().size(); ++i)
        if (const MonsterMenuView& view = *ring.Monsters()[i]; view.IsShown())
          shown.emplace_back(i, OnScreen(view.Owner()));
      ASSERT_FALSE(shown.empty());
      EXPECT_TRUE(ring.Monsters()[static_cast<size_t>(index)]->IsShown()) << "the selection is on show";
      for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
          EXPECT_FALSE(shown[a].second.Meets(shown[b].second))
              << "slots " << shown[a].first << " and " << shown[b].first << " overlap on the screen";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CarouselOnScreenTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(405, 720),
                                           glm::ivec2(2560, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

TEST_F(CarouselTest, LockedKindsTurnDarkWhileUnlockedOnesKeepTheirColours) {
  prefs->SetInt(Asset<MonsterInformation>(Boat).InternalID() + Constants::MonsterUnlockedKeySuffix, 1);
  Open(0);
  Frames(1);
  struct Case {
    size_t slot;
    bool dark;
  };
  Seconds(1.0f);
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.slot);
    Renderer& body = *Ring().Monsters()[c.slot]->GetMonster()->GetRenderer();
    const Color shared = body.SharedMaterial()->GetColor(Constants::ColorKey);
    const Color drawn = body.DrawnMaterial()->GetColor(Constants::ColorKey);
    const Color dim = body.DrawnMaterial()->GetColor(Constants::ColorDimKey);
    if (c.dark) {
      EXPECT_EQ(drawn, Color(0, 0, 0, 1));
      EXPECT_EQ(dim, Color(0, 0, 0, 1));
    } else {
      EXPECT_EQ(drawn, shared);
    }
  }
}

}  // namespace
}  // namespace skyrend::testing
