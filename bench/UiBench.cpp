// A level's screen: 100 monster health bars with their labels, 30 spawner countdown labels and the level UI
// (joystick, status bar, task view, progress, wallet, menus, buttons), about 800 widgets on two canvases.
// Every frame the bars and labels move to new screen points, as the game places them after each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace {
using namespace skyrend;

// The constructor builds the whole screen once; afterwards a benchmark only moves the bars and
// runs the systems. `world` is declared first because members are initialised in order and the
// three system references come from its AddSystem calls.
class LevelScreen {
 public:
  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  Screen& screen = world.AddSystem<Screen>(1920, 1080);
  UiSystem& ui = world.AddSystem<UiSystem>();
  // Raw pointers to objects the world holds; nothing here destroys one, so they stay usable as
  // long as `world` does.
  std::vector<SceneObject*> movers;  // bars and countdown labels
  // Counts canvases and rects as CanvasObject and Rect make them; the EventSystem object is not
  // counted.
  int widgets = 0;

  LevelScreen() {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    SceneObject& level = CanvasObject("LevelCanvas", 0);
    SceneObject& world_ui = CanvasObject("WorldUI", -1);
    for (int i = 0; i < 100; ++i) movers.push_back(&HealthBar(world_ui, i));
    for (int i = 0; i < 30; ++i) {
      auto* label = Label(world_ui, "timer", {0.5f, 0.5f}, {120, 40}, {0, 0});
      label->SetText("59s ");
      movers.push_back(&label->Owner());
    }
    LevelUi(level);
    // An empty canvas, created after LevelUi has brought the count to 800, so `widgets` ends at
    // 801.
    CanvasObject("MenuCanvas", 10);
    // One layout up front, so the rects have their places before a benchmark moves bars or presses
    // the pointer.
    ui.UpdateLayout();
  }

  // Each mover follows its own closed curve, its phase shifted by 0.37 per index and 0.01 per
  // frame, so that all positions change every frame. x stays within 260 to 1660 and y within 140
  // to 940, inside the 1920x1080 screen. Mover 0 at frame 0 has a = 0 and lands on (960, 940).
  void MoveBars(int frame) {
    for (size_t i = 0; i < movers.size(); ++i) {
      float a = static_cast<float>(i) * 0.37f + static_cast<float>(frame) * 0.01f;
      movers[i]->SetPosition({960 + 700 * std::sin(a), 540 + 400 * std::cos(a * 1.3f), 0});
    }
  }

 private:
  SceneObject& CanvasObject(const char* name, int order) {
    auto& o = world.CreateObject(name);
    auto* c = o.AddComponent<Canvas>();
    c->SetSortOrder(order);
    c->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    // 1920/1536 and 1080/864 are both 1.25, so width and height ask for the same scale.
    c->SetReferenceResolution({1536, 864});
    ++widgets;
    return o;
  }
  // The other helpers make their widgets through here, which keeps the count right. Both anchors
  // are the same point, so `size` is the widget's full size and `at` its offset from that point,
  // in canvas units.
  RectTransform& Rect(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    auto& o = world.CreateObject(name, &parent);
    auto* rt = o.AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    ++widgets;
    return *rt;
  }
  Image* ImageAt(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    return Rect(parent, name, anchor, size, at).Owner().AddComponent<Image>();
  }
  TextLabel* Label(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    auto* label = Rect(parent, name, anchor, size, at).Owner().AddComponent<TextLabel>();
    // Labels stay out of hit tests, so a pointer over a button's title reaches the button's image
    // instead.
    label->SetRaycastTarget(false);
    return label;
  }
  Slider* Bar(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    auto* background = ImageAt(parent, name, anchor, size, at);
    background->SetRaycastTarget(false);
    auto* slider = background->Owner().AddComponent<Slider>();
    auto& fill = Rect(background->Owner(), "fill", {0, 0}, {0, 0}, {0, 0});
    // Replaces the point anchor given by Rect: with anchors at opposite corners and a zero size
    // delta the fill covers its whole background.
    fill.SetAnchors({0, 0}, {1, 1});
    fill.Owner().AddComponent<Image>()->SetRaycastTarget(false);
    slider->SetFillRect(&fill);
    slider->SetValue(0.7f);
    return slider;
  }
  // Makes seven widgets: the root, the bar's background and fill, the frame, the box and two
  // labels. A hundred bars are therefore 700 of the 800. The root is returned because moving it
  // carries the rest along.
  SceneObject& HealthBar(SceneObject& parent, int i) {
    auto& root = Rect(parent, "MonsterHealthBar", {0.5f, 0.5f}, {90, 30}, {0, 0});
    root.Owner().AddComponent<CanvasGroup>();
    Bar(root.Owner(), "bar", {0.5f, 0.5f}, {90, 12}, {0, 0});
    ImageAt(root.Owner(), "frame", {0.5f, 0.5f}, {94, 16}, {0, 0})->SetRaycastTarget(false);
    // Levels run from 1 to 9 and start over: bar 8 shows 9, bar 9 shows 1.
    Label(root.Owner(), "level", {0, 0.5f}, {24, 24}, {-10, 0})->SetText(std::to_string(i % 9 + 1));
    ImageAt(root.Owner(), "box", {1, 0.5f}, {16, 16}, {8, 0})->SetRaycastTarget(false);
    Label(root.Owner(), "resources", {1, 0.5f}, {24, 24}, {26, 0})->SetText("3");
    return root.Owner();
  }
  void ButtonWithLabels(SceneObject& parent, glm::vec2 anchor, glm::vec2 at) {
    auto* image = ImageAt(parent, "button", anchor, {160, 60}, at);
    // The Button shares the image's object, and that image is left as a raycast target so that the
    // pointer can hit it.
    image->Owner().AddComponent<Button>();
    Label(image->Owner(), "title", {0.5f, 0.7f}, {150, 24}, {0, 0})->SetText("lvl 2 ► lvl 3");
    Label(image->Owner(), "price", {0.5f, 0.3f}, {150, 24}, {0, 0})->SetText("120 <sprite=0>");
  }
  void LevelUi(SceneObject& canvas) {
    auto* stick = ImageAt(canvas, "Joystick", {0.15f, 0.2f}, {240, 240}, {0, 0});
    auto* joystick = stick->Owner().AddComponent<OnScreenJoystick>();
    joystick->SetHandleRect(&ImageAt(stick->Owner(), "handle", {0.5f, 0.5f}, {100, 100}, {0, 0})->Rect());
    auto& status = Rect(canvas, "HelicopterHealthBar", {0.5f, 0.5f}, {120, 40}, {0, 80});
    status.Owner().AddComponent<CanvasGroup>();
    Bar(status.Owner(), "bar", {0.5f, 0.5f}, {120, 14}, {0, 0});
    Label(status.Owner(), "level", {0, 0.5f}, {30, 30}, {-14, 0})->SetText("4");
    Label(status.Owner(), "cargo", {0.5f, 1}, {80, 24}, {0, 12})->SetText("3/5");
    auto& task = Rect(canvas, "TaskView", {0.5f, 1}, {500, 90}, {0, -60});
    task.Owner().AddComponent<CanvasGroup>();
    ImageAt(task.Owner(), "icon", {0, 0.5f}, {64, 64}, {40, 0});
    Bar(task.Owner(), "progress", {0.5f, 0.2f}, {380, 16}, {30, 0});
    Label(task.Owner(), "status", {0.9f, 0.6f}, {90, 30}, {0, 0})->SetText("2 / 5");
    Label(task.Owner(), "description", {0.5f, 0.7f}, {380, 30}, {30, 0})->SetText("Sell <b>5</b> boxes");
    Bar(canvas, "TotalProgress", {0.5f, 1}, {300, 12}, {0, -120});
    Label(canvas, "TotalProgressText", {0.5f, 1}, {100, 24}, {0, -140})->SetText("1 / 3");
    ImageAt(canvas, "CoinIcon", {1, 1}, {48, 48}, {-200, -40});
    Label(canvas, "Coins", {1, 1}, {140, 48}, {-100, -40})->SetText("1250");
    Label(canvas, "Enemies", {0, 1}, {140, 48}, {100, -40})->SetText("3/5");
    auto& choose = Rect(canvas, "ChooseLevel", {1, 0}, {200, 80}, {-140, 80});
    choose.Owner().AddComponent<CanvasGroup>();
    choose.Owner().AddComponent<Image>();
    choose.Owner().AddComponent<Button>();
    Label(choose.Owner(), "text", {0.5f, 0.5f}, {180, 40}, {0, 0})->SetText("Levels");
    ButtonWithLabels(canvas, {1, 0}, {-140, 180});  // the ability button
    // The upgrade and radar menus' panels, open.
    for (int menu = 0; menu < 2; ++menu) {
      // The panels are centred at 0.3 and 0.7 of the width; at 520 units wide on a 1536 canvas
      // they do not overlap.
      auto* panel =
          ImageAt(canvas, "menu", {0.3f + 0.4f * static_cast<float>(menu), 0.5f}, {520, 600}, {0, 0});
      ImageAt(panel->Owner(), "close", {1, 1}, {60, 60}, {-30, -30})->Owner().AddComponent<Button>();
      for (int row = 0; row < 4; ++row) {
        // Rows sit at 200, 80, -40 and -160 from the panel's centre, within its half height of
        // 300.
        glm::vec2 at(0, 200 - 120 * static_cast<float>(row));
        ButtonWithLabels(panel->Owner(), {0.5f, 0.5f}, at + glm::vec2(120, 0));
        Label(panel->Owner(), "track", {0.5f, 0.5f}, {200, 40}, at - glm::vec2(120, 0))->SetText("Health");
        ImageAt(panel->Owner(), "track icon", {0.5f, 0.5f}, {40, 40}, at - glm::vec2(230, 0));
      }
    }
    // Decorations and a list that fill the rest of the screen's widgets.
    while (widgets < 800)
      ImageAt(canvas, "decor", {0.5f, 0.02f}, {8, 8}, {static_cast<float>(widgets), 0})
          ->SetRaycastTarget(false);
  }
};

// Screen pixels, spread over different parts of the UI: the first lies on the joystick, the second
// in the gap between the two menu panels.
const glm::vec2 kProbes[] = {{200, 200}, {960, 540}, {1800, 100}, {300, 900}, {1500, 700}};

}  // namespace

// One layout of the whole screen plus five pointer hit tests.
static void BM_UiLayoutAndHitTest800Widgets(benchmark::State& state) {
  // Built outside the timed loop, anew each time the library calls this function with another
  // iteration count.
  LevelScreen s;
  int frame = 0;
  for (int i = 0; i < 10; ++i) {  // warm up: capacities reached
    s.MoveBars(frame++);
    s.ui.UpdateLayout();
  }
  // Taken after the warm-up, so neither building the screen nor the first growth of its buffers is
  // counted.
  auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    s.MoveBars(frame++);
    s.ui.UpdateLayout();
    // DoNotOptimize keeps the compiler from dropping hit tests whose result nobody uses.
    for (glm::vec2 p : kProbes) benchmark::DoNotOptimize(s.ui.Raycast(p));
  }
  // Read before the counters are filled in, since adding those may allocate too.
  const auto allocations = skyrend::bench::AllocationCount() - before;
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["widgets"] = s.widgets;
  state.counters["drawn"] = static_cast<double>(s.ui.DrawList().size());
}
BENCHMARK(BM_UiLayoutAndHitTest800Widgets)->Unit(benchmark::kMicrosecond);

// A whole frame of the same screen with a finger dragging the joystick: the Input stage lays out and
// dispatches the pointer events, the Render stage lays out again for drawing.
static void BM_UiFrameWithJoystickDrag800Widgets(benchmark::State& state) {
  LevelScreen s;
  int frame = 0;
  // The joystick's anchor in pixels, (288, 216); its offset is zero, so the press lands on its
  // centre.
  const glm::vec2 stick(1920 * 0.15f, 1080 * 0.2f);
  // The finger is never lifted, and the moves below reuse its id 1, so the drag lasts the whole
  // run.
  s.input.PointerDown(1, stick);
  for (int i = 0; i < 10; ++i) {
    s.MoveBars(frame++);
    s.input.PointerMove(1, stick + glm::vec2(static_cast<float>(i), 0));
    s.world.Frame(1.0f / 60.0f);
  }
  auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    s.MoveBars(frame);
    // Sweeps 40 pixels to either side, 20 above the centre: at most about 45 away, well inside the
    // stick.
    s.input.PointerMove(1, stick + glm::vec2(40.0f * std::sin(static_cast<float>(frame) * 0.1f), 20.0f));
    s.world.Frame(1.0f / 60.0f);
    // Advanced last, so the bars and the finger use the same frame number.
    ++frame;
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(skyrend::bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiFrameWithJoystickDrag800Widgets)->Unit(benchmark::kMicrosecond);
