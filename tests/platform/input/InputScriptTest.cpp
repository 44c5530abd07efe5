/*
 * Tests a text format for timed input, from parsing through playback to recording. A script is
 * parsed into entries with a frame number, and before each world frame the entries due by then are
 * fed to the input system, which shows them during that frame. Recording goes the other way: an
 * input system writes what it accepts into a script, whose text must parse back to equal entries.
 * Bad lines become error messages while the good ones stay playable.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(InputScriptTest, FeedsEachEventOnItsFrame) {
  // The lines are deliberately out of frame order, 3, 1, 3, 3, 2, so playback has to go by the
  // number and not by the position in the text. Both "w" and "W" must name the same key, and the
  // blank and comment lines must add no errors.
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
    // Feeding comes before Frame because the system takes queued input in when the frame runs. The
    // count is still 0 before the first step, so adding 1 asks for the events of the frame about
    // to start.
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
  // The press and the release both belong to frame 3 and must arrive as two samples, not cancel
  // each other out.
  ASSERT_EQ(input.PointerEventsThisFrame().size(), 2u);
  EXPECT_EQ(input.PointerEventsThisFrame()[0].position, glm::vec2(100.5f, 200.0f));
  // After the third step no entry is left, which is what a caller would test to end a playback.
  EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, PauseAndResumeReachTheWorldsBehavioursOnTheirFrames) {
  class Listener : public Behaviour {
   public:
    // One list takes both kinds of callback, so it shows their order within a frame and not merely
    // that they happened.
    std::vector<std::string> heard;

   protected:
    void OnFrame(float) override { heard.push_back("frame"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  };
  // A comment may follow an event on the same line and must not count as an extra argument to it,
  // which "pause" would refuse.
  auto parsed = InputScript::Parse("2 pause # the window lost focus\n3 resume\n", "focus.input");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  World w;
  InputSystem input(w);
  auto* listener = w.CreateObject("listener").AddComponent<Listener>();
  for (int i = 0; i < 3; ++i) {
    parsed.script.FeedUpTo(w.Time().frameCount + 1, input);
    w.Frame(0.016f);
  }
  // Frame 1 gives "frame", frame 2 gives "pause" and then "frame", frame 3 gives "resume" and then
  // "frame". The notice comes ahead of the update of its own frame, and the paused state doesn't
  // stop updates here.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"frame", "pause", "frame", "resume", "frame"}));
}

TEST(InputScriptTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
  struct Case {
    const char* line;
    // Part of the expected message, kept short so that the rest of the wording can change.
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

// What a run feeds is written down as it is fed, stamped with the frame it is input of, and the text reads
// back to the same events; feeding those back gives the input system the same frames.
TEST(InputScriptTest, ARecordedRunWritesTextThatReadsBackToTheSameEvents) {
  World w;
  InputSystem input(w);
  InputScript recorded;
  // The system is handed a pointer to the script. As a later local, the script is destroyed before
  // the system, and recording is switched off further down, well before that.
  input.RecordInto(&recorded);
  input.KeyDown(KeyCode::W);  // before the first frame: input of frame 1
  w.Frame(0.016f);
  input.PointerDown(3, {100.25f, 0.1f});
  input.PointerMove(3, {-0.0f, 1e-7f});
  input.SetGamepadLeftStick({3.0f, 4.0f});  // recorded as the system takes it: limited to length 1
  input.ApplicationPause(true);
  w.Frame(0.016f);
  input.ApplicationPause(false);
  input.PointerUp(3, {0.3f, 2.0f / 3.0f});
  input.KeyUp(KeyCode::W);
  input.ReleaseAll();
  input.KeyDown(KeyCode::None);  // dropped by the system, so not recorded either
  input.RecordInto(nullptr);
  input.KeyDown(KeyCode::Q);  // after recording stopped

  using Kind = InputScript::Entry::Kind;
  // Nine entries are expected: neither the None key nor the Q pressed after recording stopped may
  // add a tenth. Events sent after a frame has run are stamped with the next one, so those
  // following the first Frame call carry 2.
  const std::vector<std::pair<long long, Kind>> expected = {
      {1, Kind::KeyDown},   {2, Kind::PointerDown}, {2, Kind::PointerMove},
      {2, Kind::Stick},     {2, Kind::Pause},       {3, Kind::Resume},
      {3, Kind::PointerUp}, {3, Kind::KeyUp},       {3, Kind::ReleaseAll}};
  ASSERT_EQ(recorded.Entries().size(), expected.size()) << recorded.ToText();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorded.Entries()[i].frame, expected[i].first) << i;
    EXPECT_EQ(recorded.Entries()[i].kind, expected[i].second) << i;
  }
  // The stick was pushed to (3, 4), which has length 5, so dividing by 5 gives (0.6, 0.8).
  EXPECT_EQ(recorded.Entries()[3].value, glm::vec2(0.6f, 0.8f));

  const std::string text = recorded.ToText();
  auto parsed = InputScript::Parse(text, "run.input");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front() << "\n" << text;
  ASSERT_EQ(parsed.script.Entries().size(), recorded.Entries().size());
  for (size_t i = 0; i < recorded.Entries().size(); ++i) {
    const InputScript::Entry& a = recorded.Entries()[i];
    const InputScript::Entry& b = parsed.script.Entries()[i];
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.key, b.key) << i;
    EXPECT_EQ(a.pointerId, b.pointerId) << i;
    // Bit for bit: a replay must see the very numbers the run saw.
    EXPECT_EQ(a.value, b.value) << i << ": " << text;
  }
  // Writing the parsed script again must give identical text, so repeated saving and loading
  // doesn't drift.
  EXPECT_EQ(parsed.script.ToText(), text);
}

}  // namespace
}  // namespace skyrend
