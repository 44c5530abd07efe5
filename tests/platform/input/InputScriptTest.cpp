#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(InputScriptTest, FeedsEachEventOnItsFrame) {
  auto parsed = InputScript::Parse(R"(
    # hold W for two frames, then tap the screen
    3 pointer down 0 100.5 200
    1 key down w
    3 key up W
    3 pointer up 0 100.5 200
    2 stick 0.5 -0.5
  )",
                                   "walk.input");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  World w;
  InputSystem input(w);
  InputScript& script = parsed.script;
  auto step = [&] {
    script.FeedUpTo(w.Time().frameCount + 1, input);
    w.Frame(0.016f);
  };
  step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  step();
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_EQ(input.GamepadLeftStick(), glm::vec2(0.5f, -0.5f));
  step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  ASSERT_EQ(input.PointerEventsThisFrame().size(), 2u);
  EXPECT_EQ(input.PointerEventsThisFrame()[0].position, glm::vec2(100.5f, 200.0f));
  EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, PauseAndResumeReachTheWorldsBehavioursOnTheirFrames) {
  class Listener : public Behaviour {
   public:
    std::vector<std::string> heard;

   protected:
    void OnFrame(float) override { heard.push_back("frame"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  };
  auto parsed = InputScript::Parse("2 pause # the window lost focus\n3 resume\n", "focus.input");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  World w;
  InputSystem input(w);
  auto* listener = w.CreateObject("listener").AddComponent<Listener>();
  for (int i = 0; i < 3; ++i) {
    parsed.script.FeedUpTo(w.Time().frameCount + 1, input);
    w.Frame(0.016f);
  }
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"frame", "pause", "frame", "resume", "frame"}));
}

TEST(InputScriptTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  const Case cases[] = {
      {"0 key down W", "frame number"},
      {"x key down W", "frame number"},
      {"1 key press W", "key down"},
      {"1 key down Banana", "unknown key 'Banana'"},
      {"1 pointer tap 0 1 1", "pointer action"},
      {"1 pointer down 0 1", "pointer down|move|up"},
      {"1 pointer down 0 1 nan", "screen position"},
      {"1 stick 1", "stick <x> <y>"},
      {"1 jump", "unknown event 'jump'"},
      {"1 pause now", "expected 'pause' alone"},
      {"1", "missing"},
  };
  for (const Case& c : cases) {
    auto parsed = InputScript::Parse(std::string("1 key down A\n") + c.line + "\n", "bad.input");
    ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
    EXPECT_NE(parsed.errors[0].find("bad.input:2: "), std::string::npos) << parsed.errors[0];
    EXPECT_NE(parsed.errors[0].find(c.fragment), std::string::npos) << parsed.errors[0];
    EXPECT_EQ(parsed.script.Entries().size(), 1u) << c.line;  // the good line still plays
  }
}

}  // namespace
}  // namespace skyrend
