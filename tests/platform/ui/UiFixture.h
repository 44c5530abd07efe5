/*
 * Gives each test its own World, with the systems held as references and a canvas and event system
 * already in place. The Make helpers build on one another, from rectangle to image to button, and
 * return the new object or component for the test to adjust. Pointer input goes in through the
 * input system and Frame lets the world act on it, so results are read after a frame. A
 * PointerProbe added to an object turns the callbacks it receives into lists that a test can
 * compare.
 */
#pragma once
// A world with input, screen (800 × 600) and UI systems, one canvas and an event system, plus helpers to
// put images and buttons on it and to click and drag with a pointer.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace skyrend::testing {

// Writes down every pointer event it is given.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // All handlers append here, so the order between different kinds of event can be checked too.
  std::vector<std::string> events;
  std::vector<int> clickCounts;
  std::vector<glm::vec2> dragDeltas;
  // Stays at (-1, -1), outside the screen, until a drag begins.
  glm::vec2 beginDragPosition{-1.0f};
  glm::vec2 endDragPosition{-1.0f};

  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData& d) override {
    events.push_back("click");
    clickCounts.push_back(d.clickCount);
  }
  void OnBeginDrag(PointerEventData& d) override {
    events.push_back("begin");
    beginDragPosition = d.position;
  }
  void OnDrag(PointerEventData& d) override {
    events.push_back("drag");
    dragDeltas.push_back(d.delta);
  }
  void OnEndDrag(PointerEventData& d) override {
    events.push_back("end");
    endDragPosition = d.position;
  }
};

struct UiFixture : ::testing::Test {
  // Must stay the first member: the references below are initialised in order of declaration by
  // calling AddSystem on it.
  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  Screen& screen = world.AddSystem<Screen>(800, 600);
  UiSystem& ui = world.AddSystem<UiSystem>();
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  UiFixture() {
    canvas = MakeCanvas("Canvas", 0);
    events = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  Canvas* MakeCanvas(const char* name, int sortOrder) {
    auto* c = world.CreateObject(name).AddComponent<Canvas>();
    c->SetSortOrder(sortOrder);
    return c;
  }
  // A rectangle of `size` centred at `centre` (pixels from the screen's bottom-left on the plain canvas).
  SceneObject& MakeRect(const char* name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
    auto& o = world.CreateObject(name, parent ? parent : &canvas->Owner());
    auto* rt = o.AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the size itself, with nothing added from
    // the parent.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    // Sets the world position, so centre is measured on the screen even under a nested parent:
    // {400, 300} with size {200, 80} covers (300, 260) to (500, 340).
    o.SetPosition(glm::vec3(centre, 0.0f));
    return o;
  }
  Image* MakeImage(const char* name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
    return MakeRect(name, parent, centre, size).AddComponent<Image>();
  }
  Button* MakeButton(const char* name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
    auto* image = MakeImage(name, parent, centre, size);
    return image->Owner().AddComponent<Button>();
  }

  void Frame(float dt = 0.02f) { world.Frame(dt); }
  void Click(glm::vec2 at, float gap = 0.02f) {
    input.PointerDown(0, at);
    // Press and release each get a frame of their own, so a click takes twice gap, 0.04 s by
    // default.
    Frame(gap);
    input.PointerUp(0, at);
    Frame(gap);
  }
};

}  // namespace skyrend::testing
