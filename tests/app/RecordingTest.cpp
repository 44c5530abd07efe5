// A recording is a text file a person can read; a damaged one is refused with the line that is wrong, before
// the run touches its saved game.
#include "app/Recording.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

// Writes a recording to disk and reads it into a fresh object, then checks the lookups by frame
// and the text itself.
TEST(RecordingTest, WrittenRecordingsReadBackWithTheirSeedLengthAndInput) {
  testing::FreshFolder root("recording-roundtrip");
  Recording written;
  // This is 2^64 - 1, the largest unsigned 64-bit value; passing it through a signed integer or a
  // double on the way would change it.
  written.seed = 18446744073709551615ull;
  written.frames = 90;
  InputScript::Entry e;
  e.frame = 12;
  e.kind = InputScript::Entry::Kind::PointerMove;
  e.pointerId = 1;
  // 1/3 has no finite decimal form. The exact comparison after reading therefore holds only if
  // enough digits are written to restore the same float; 1/7 below does the same for frame times.
  e.value = {255.5f, 1.0f / 3.0f};
  written.input.Add(e);
  written.screenSizes = {{1, 1280, 720}, {40, 405, 720}};
  written.frameTimes = {{2, 0.0171f}, {3, 1.0f / 7.0f}};
  std::string error;
  ASSERT_TRUE(written.Write((root / "run.rec").string(), &error)) << error;

  Recording read;
  ASSERT_TRUE(Recording::Read((root / "run.rec").string(), read, &error)) << error;
  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.frames, 90);
  ASSERT_EQ(read.input.Entries().size(), 1u);
  EXPECT_EQ(read.input.Entries()[0].value, e.value);
  ASSERT_EQ(read.screenSizes.size(), 2u);
  EXPECT_EQ(read.screenSizes[1].frame, 40);
  EXPECT_EQ(read.screenSizes[1].width, 405);
  ASSERT_EQ(read.frameTimes.size(), 2u);
  EXPECT_EQ(read.frameTimes[1].seconds, 1.0f / 7.0f);
  // Asked in frame order: a recorded frame keeps its length, any other is the fixed one.
  EXPECT_EQ(read.FrameSeconds(1, 0.5f), 0.5f);
  EXPECT_EQ(read.FrameSeconds(2, 0.5f), 0.0171f);
  EXPECT_EQ(read.FrameSeconds(3, 0.5f), 1.0f / 7.0f);
  EXPECT_EQ(read.FrameSeconds(4, 0.5f), 0.5f);
  // A size is reported only for the very frame it was recorded on: frame 39 gets null although a
  // size was set at frame 1.
  EXPECT_EQ(read.ScreenAt(39), nullptr);
  ASSERT_NE(read.ScreenAt(40), nullptr);
  EXPECT_EQ(read.ScreenAt(40)->width, 405);
  const std::string text = testing::ReadWholeFile(root / "run.rec");
  // The seed and frame count stand on consecutive lines, and each later entry starts with its
  // frame number. Matching the surrounding newlines proves these are whole lines.
  EXPECT_NE(text.find("\nseed 18446744073709551615\nframes 90\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n40 screen 405 720\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n12 pointer move 1 255.5 "), std::string::npos) << text;
}

TEST(RecordingTest, ADamagedRecordingIsRefusedWithItsLineNumber) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"# comment\nseed 1\nframes 9\n1 pointer down 1 5 5\n2 pointer mvoe 1 5 5\n",
       "run.rec:5: unknown pointer action"},
      {"seed 1\nframes 9\n3 pointer move 1 5\n", "run.rec:3: expected 'pointer down|move|up"},
      {"seed 1\nframes 9\n\n\n4 key down Banana\n", "run.rec:5: unknown key 'Banana'"},
      {"seed 1\nframes 9\n1 stick 0.5 0.5\nx stick 0 0\n", "run.rec:4: 'x' is not a frame number"},
      {"frames 9\n1 stick 0 0\n", "run.rec:1: expected 'seed <N>'"},
      {"seed -4\nframes 9\n", "run.rec:1: expected 'seed <N>'"},
      {"seed 1\n1 stick 0 0\n", "run.rec:2: expected 'frames <N>'"},
      {"seed 1\nframes 0\n", "run.rec:2: expected 'frames <N>'"},
      {"seed 1\n", "run.rec:2: the recording ends before"},
      {"seed 1\nframes 9\n2 dt fast\n", "run.rec:3: expected 'dt <seconds>'"},
      {"seed 1\nframes 9\n2 dt -0.1\n", "run.rec:3: expected 'dt <seconds>'"},
      {"seed 1\nframes 9\n0 dt 0.1\n", "run.rec:3: '0' is not a frame number"},
      {"seed 1\nframes 9\n1 screen 1280\n", "run.rec:3: expected 'screen <width> <height>'"},
      {"seed 1\nframes 9\n1 screen 0 720\n", "run.rec:3: expected 'screen <width> <height>'"},
      {"", "run.rec:1: the recording ends before"},
  };
  for (const Case& c : cases) {
    // All cases share one loop, so the trace is what tells which text failed.
    SCOPED_TRACE(c.text);
    Recording r;
    std::string error;
    // Parse works on text in memory; the name passed here serves as the prefix of the error
    // message.
    EXPECT_FALSE(Recording::Parse(c.text, "run.rec", r, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(RecordingTest, TheGameRefusesADamagedRecordingBeforeTouchingTheSavedGame) {
  testing::FreshFolder root("recording-refused");
  const fs::path rec = root / "run.rec";
  std::ofstream(rec) << "seed 3\nframes 20\n1 pointer down 1 10 10\n2 pointer sideways 1 10 10\n";
  const fs::path data = root / "data";
  testing::GameRun r =
      testing::RunGameWith("--headless --replay " + rec.string() + " --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(rec.string() + ":4: unknown pointer action 'sideways'"), std::string::npos)
      << r.output;
  // The data directory was never created by the test, so its absence proves that the refusal came
  // before the game set up its saved state.
  EXPECT_FALSE(fs::exists(data));

  // A recording that cannot be read ends with the same exit code as a damaged one, but the message
  // carries no line number.
  r = testing::RunGameWith("--headless --replay " + (root / "missing.rec").string() + " --data-dir " +
                           data.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("missing.rec: cannot read the recording"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace skyrend
