/*
 * Builds small UI trees through UiFixture and checks which object a point, click or drag reaches.
 * Some tests ask ui.Raycast directly; others queue pointer events on input and let Frame deliver
 * them, or use Click for a whole press and release. After a change to the tree, UpdateLayout or a
 * frame has to run before the new state is asked for, except in the last test, which checks that
 * destruction takes effect without one. PointerProbe components record the events that arrive, so
 * the tests can compare their order, positions and click counts.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Log.h"

namespace skyrend {
namespace {
using testing::PointerProbe;
using testing::UiFixture;

// Sizes are centred on the given point, so back covers 50 to 150 on both axes and front 70 to 170.
// The point (130, 130) is in both, (60, 60) only in back, and (170, 170) is the very corner of
// front.
TEST_F(UiFixture, TopmostRayTargetIsHitAndOthersAreSeeThrough) {
  auto* back = MakeImage("back", nullptr, {100, 100}, {100, 100});
  auto* front = MakeImage("front", nullptr, {120, 120}, {100, 100});  // later sibling: drawn on top
  auto* decor = MakeImage("decor", nullptr, {130, 130}, {20, 20});
  decor->SetRaycastTarget(false);
  ui.UpdateLayout();
  EXPECT_EQ(ui.Raycast({130, 130}), &front->Owner());  // under the see-through decoration
  EXPECT_EQ(ui.Raycast({60, 60}), &back->Owner());
  EXPECT_EQ(ui.Raycast({500, 500}), nullptr);
  EXPECT_EQ(ui.Raycast({170, 170}), &front->Owner());  // edges count
  // Disabling the graphic and deactivating its object are separate ways out of the hit test, so
  // each is checked on its own image.
  front->SetEnabled(false);
  ui.UpdateLayout();
  EXPECT_EQ(ui.Raycast({130, 130}), &back->Owner());
  back->Owner().SetActive(false);
  ui.UpdateLayout();
  EXPECT_EQ(ui.Raycast({130, 130}), nullptr);
}

TEST_F(UiFixture, NestedCanvasGroupsGateRaysAndMultiplyAlpha) {
  auto& outer = MakeRect("outer", nullptr, {400, 300}, {800, 600});
  auto* outerGroup = outer.AddComponent<CanvasGroup>();
  auto& inner = MakeRect("inner", &outer, {400, 300}, {400, 400});
  auto* innerGroup = inner.AddComponent<CanvasGroup>();
  auto* button = MakeButton("button", &inner, {400, 300}, {100, 100});
  auto* image = button->Owner().GetComponent<Image>();
  const glm::vec2 at(400, 300);

  struct Case {
    const char* what;
    bool outerBlocks, innerBlocks, innerIgnoresParents, outerEnabled;
    bool hit;
  };
  // A hit needs every enabled group from the button upwards to block rays, and a group that
  // ignores its parents ends the walk there. In the third row the outer group says no and the
  // button is missed; in the fourth the inner group cuts it off and the button is hit.
  const Case cases[] = {
      {"both block", true, true, false, true, true},
      {"inner lets rays through", true, false, false, true, false},
      {"outer lets rays through and inner cannot undo it", false, true, false, true, false},
      {"inner ignores its parents", false, true, true, true, true},
      {"a disabled group has no effect", false, true, false, false, true},
  };
  // Each pass sets all four flags, so no row depends on the one before it.
  for (const Case& c : cases) {
    outerGroup->SetBlocksRaycasts(c.outerBlocks);
    outerGroup->SetEnabled(c.outerEnabled);
    innerGroup->SetBlocksRaycasts(c.innerBlocks);
    innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
    ui.UpdateLayout();
    EXPECT_EQ(ui.Raycast(at) == &button->Owner(), c.hit) << c.what;
  }

  // The last row left the outer group disabled and not blocking. It must be enabled again, or its
  // alpha would not count below.
  outerGroup->SetEnabled(true);
  outerGroup->SetBlocksRaycasts(true);
  innerGroup->SetIgnoreParentGroups(false);
  innerGroup->SetBlocksRaycasts(true);
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  image->SetColor({1, 0, 0, 0.8f});
  ui.UpdateLayout();
  const UiDrawItem* item = nullptr;
  for (const auto& d : ui.DrawList())
    if (d.graphic == image) item = &d;
  // Stops the test here if the image was not drawn, because the next lines read through the
  // pointer.
  ASSERT_NE(item, nullptr);
  // The alphas multiply down the tree: 0.8 * 0.5 * 0.5 = 0.2. Red stays at 1, so the colour is not
  // multiplied by its alpha.
  EXPECT_FLOAT_EQ(item->color.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(item->color.r, 1.0f);

  // Transparent is not see-through: a group says so with its blocks-rays flag.
  outerGroup->SetAlpha(0.0f);
  ui.UpdateLayout();
  EXPECT_EQ(ui.Raycast(at), &button->Owner());
}

TEST_F(UiFixture, NonInteractableGroupSwallowsClicksWithoutClicking) {
  auto& panel = MakeRect("panel", nullptr, {400, 300}, {300, 300});
  auto* group = panel.AddComponent<CanvasGroup>();
  auto* button = MakeButton("button", &panel, {400, 300}, {100, 100});
  int clicks = 0;
  button->Clicked.Subscribe(this, [&] { ++clicks; });
  Click({400, 300});
  EXPECT_EQ(clicks, 1);

  // The button's own flag is still on, but the group's flag overrides it. A button is usable only
  // while both allow it.
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  Click({400, 300});
  EXPECT_EQ(clicks, 1);
  // The layout tints a control that cannot be used.
  EXPECT_EQ(button->TargetGraphic()->Tint(), button->GetTints().disabled);

  group->SetInteractable(true);
  // Now the other way round: the group allows it and the button's own flag alone blocks the click.
  button->SetInteractable(false);
  Click({400, 300});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  Click({400, 300});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->TargetGraphic()->Tint(), button->GetTints().normal);
}

TEST_F(UiFixture, CanvasesOfSeveralScenesTakeInputBySortOrder) {
  // The level scene's UI: a button, on a canvas of its own.
  Scene& level = world.CreateScene("scenes/Level1.scene.json");
  world.SetActiveScene(level);
  Canvas* levelCanvas = MakeCanvas("LevelCanvas", 0);
  auto& levelButtonObject = world.CreateObject("choose", &levelCanvas->Owner());
  auto* rt = levelButtonObject.AddComponent<RectTransform>();
  rt->SetSizeDelta({200, 100});
  levelButtonObject.AddComponent<Image>();
  auto* levelButton = levelButtonObject.AddComponent<Button>();
  int clicks = 0;
  levelButton->Clicked.Subscribe(this, [&] { ++clicks; });

  // The menu scene's fade image covers the whole screen on a higher canvas.
  canvas->SetSortOrder(10);
  auto& fadeObject = world.CreateObject("fade", &canvas->Owner());
  auto* fadeRect = fadeObject.AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the rect as large as its parent,
  // whatever size that is.
  fadeRect->SetAnchors({0, 0}, {1, 1});
  fadeRect->SetSizeDelta({0, 0});
  auto* fade = fadeObject.AddComponent<Image>();
  fade->SetColor({0, 0, 0, 0});  // transparent while idle
  fade->SetRaycastTarget(false);

  Click({400, 300});
  EXPECT_EQ(clicks, 1);  // idle fade lets the click through

  // Whether the fade takes input depends on this flag and not on its colour: it blocks while its
  // alpha is still 0. The button on the lower canvas must then get nothing.
  fade->SetRaycastTarget(true);  // a load begins: it swallows input, even before it darkens
  Click({400, 300});
  EXPECT_EQ(clicks, 1);
  fade->SetColor({0, 0, 0, 1});
  Click({400, 300});
  EXPECT_EQ(clicks, 1);

  fade->SetRaycastTarget(false);  // the load is done
  Click({400, 300});
  EXPECT_EQ(clicks, 2);

  // Draw order follows the sort order too: the fade comes after the level's button.
  const auto& items = ui.DrawList();
  // One item for the button's image and one for the fade. The fade's canvas has order 10 against
  // 0, so it is drawn last, in line with it being hit first.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.front().graphic->Owner().Name(), "choose");
  EXPECT_EQ(items.back().graphic, fade);
}

// The count goes up only while clicks stay on one target and follow each other quickly. A pause or
// a click on another target starts it at 1 again.
TEST_F(UiFixture, ClickCountsRiseForQuickClicksOnTheSameTarget) {
  auto* panel = MakeImage("panel", nullptr, {200, 200}, {100, 100});
  auto* probe = panel->Owner().AddComponent<PointerProbe>();
  auto* other = MakeImage("other", nullptr, {600, 200}, {100, 100});
  auto* otherProbe = other->Owner().AddComponent<PointerProbe>();

  Click({200, 200}, 0.05f);
  Click({200, 200}, 0.05f);  // 0.1 s after the first press
  Click({200, 200}, 0.05f);
  EXPECT_EQ(probe->clickCounts, (std::vector<int>{1, 2, 3}));
  Frame(0.5f);  // a pause longer than the double-click time
  Click({200, 200}, 0.05f);
  Click({600, 200}, 0.05f);  // another target starts its own count
  // Quick enough after the last click on the panel, but the other target came in between, so this
  // counts as 1 and not 2.
  Click({200, 200}, 0.05f);
  EXPECT_EQ(probe->clickCounts, (std::vector<int>{1, 2, 3, 1, 1}));
  EXPECT_EQ(otherProbe->clickCounts, (std::vector<int>{1}));

  // A press and release within one frame still clicks; a release elsewhere does not.
  input.PointerDown(0, {200, 200});
  input.PointerUp(0, {200, 200});
  Frame();
  EXPECT_EQ(probe->clickCounts.size(), 6u);
  input.PointerDown(0, {200, 200});
  Frame();
  input.PointerUp(0, {500, 500});
  Frame();
  EXPECT_EQ(probe->clickCounts.size(), 6u);
  // The panel still hears of the release at (500, 500), since it holds the press, but it gets no
  // click for it.
  EXPECT_EQ(probe->events.back(), "up");
}

// A drag begins once the pointer has moved past the threshold, and each queued move is reported on
// its own even when two share a frame.
TEST_F(UiFixture, DragsReportBeginMovesAndEndWithPositionAndDelta) {
  auto* area = MakeImage("carousel", nullptr, {400, 300}, {400, 200});
  auto* probe = area->Owner().AddComponent<PointerProbe>();
  input.PointerDown(0, {400, 300});
  Frame();
  input.PointerMove(0, {405, 300});  // inside the 10 px threshold: not a drag yet
  Frame();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down"}));
  input.PointerMove(0, {420, 300});
  input.PointerMove(0, {430, 305});
  Frame();
  input.PointerUp(0, {430, 305});
  Frame();
  // The release is still over the object that was pressed and that object took the drag itself, so
  // it also gets a click, between "up" and "end".
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  EXPECT_EQ(probe->beginDragPosition, glm::vec2(420, 300));
  // Deltas run from the previous pointer position and not from the press: 420 - 405 = 15, then
  // (430 - 420, 305 - 300) = (10, 5).
  EXPECT_EQ(probe->dragDeltas, (std::vector<glm::vec2>{{15, 0}, {10, 5}}));
  EXPECT_EQ(probe->endDragPosition, glm::vec2(430, 305));
}

// The button does not handle drags, so the drag goes to its parent, and the button must lose its
// press at that moment.
TEST_F(UiFixture, DragTakenByAParentCancelsTheButtonsClick) {
  auto& carousel = MakeRect("carousel", nullptr, {400, 300}, {400, 200});
  carousel.AddComponent<Image>();
  auto* dragProbe = carousel.AddComponent<PointerProbe>();
  auto* button = MakeButton("next", &carousel, {400, 300}, {50, 50});
  int clicks = 0;
  button->Clicked.Subscribe(this, [&] { ++clicks; });
  input.PointerDown(0, {400, 300});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  input.PointerMove(0, {450, 300});
  Frame();
  EXPECT_FALSE(button->IsPressed());  // the drag took the press away
  // The pointer comes back over the button before it is released, so only the cancelled press can
  // prevent the click.
  input.PointerUp(0, {400, 300});
  Frame();
  EXPECT_EQ(clicks, 0);
  // There is no "down" here because the press went to the button; the parent joins in when the
  // drag begins.
  EXPECT_EQ(dragProbe->events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(UiFixture, OneEventSystemServesEveryCanvasAndTheEarliestStaysCurrent) {
  auto* button = MakeButton("b", nullptr, {100, 100}, {50, 50});
  int clicks = 0;
  button->Clicked.Subscribe(this, [&] { ++clicks; });
  auto* levels = world.CreateObject("LevelEventSystem").AddComponent<EventSystem>();
  EXPECT_TRUE(events->IsCurrent());
  EXPECT_FALSE(levels->IsCurrent());
  Click({100, 100});
  EXPECT_EQ(clicks, 1);  // once, not once per event system
  // Destroy takes effect with the frame that follows, whereas DestroyNow below acts at once.
  // Removing the later event system must leave the earlier one current.
  world.Destroy(&levels->Owner());
  Frame();
  EXPECT_EQ(EventSystem::Current(world), events);
  world.DestroyNow(events->Owner());
  EXPECT_EQ(EventSystem::Current(world), nullptr);
  Click({100, 100});
  EXPECT_EQ(clicks, 1);  // nothing serves the canvases now
}

// A click handler that always fails, placed beside working ones on the same object.
class Throwing : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw InvalidOperationError("handler broke"); }
};

TEST_F(UiFixture, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  auto* button = MakeButton("b", nullptr, {100, 100}, {50, 50});
  button->Owner().AddComponent<Throwing>();
  // Added after the throwing component, so the probe would miss its click if the exception ended
  // delivery to the object.
  auto* probe = button->Owner().AddComponent<PointerProbe>();
  Click({100, 100});
  EXPECT_TRUE(log.Contains("handler broke"));
  EXPECT_TRUE(log.Contains("'b'"));
  EXPECT_EQ(probe->clickCounts.size(), 1u);
}

TEST_F(UiFixture, AGraphicDestroyedMidFrameLeavesNoStaleHit) {
  auto* image = MakeImage("gone", nullptr, {100, 100}, {50, 50});
  ui.UpdateLayout();
  ASSERT_EQ(ui.Raycast({100, 100}), &image->Owner());
  // There is no UpdateLayout after this on purpose. The hit test and the draw list must drop the
  // image as it is destroyed, or they would hold a pointer to freed memory until the next layout.
  world.DestroyNow(image->Owner());
  EXPECT_EQ(ui.Raycast({100, 100}), nullptr);
  EXPECT_TRUE(ui.DrawList().empty());
}

}  // namespace
}  // namespace skyrend
