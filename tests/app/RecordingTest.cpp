// A recording is a text file a person can read; a damaged one is refused with the line that is wrong, before
// the run touches its saved game.
#include "app/Recording.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

TEST(RecordingTest, WrittenRecordingsReadBackWithTheirSeedLengthAndInput) {
  testing::FreshFolder root("recording-roundtrip");
  Recording written;
  // This is the largest unsigned 64-bit number. A signed type or a double on the way to the file
  // and back would change it.
  written.seed = 18446744073709551615ull;
  written.frames = 90;
  InputScript::Entry e;
  e.frame = 12;
  e.kind = InputScript::Entry::Kind::PointerMove;
  e.pointerId = 1;
  // A third has no finite binary or decimal form, and the comparison after reading is exact. The
  // file must therefore carry enough digits to give back the very same float; nine significant
  // ones are enough.
  e.value = {255.5f, 1.0f / 3.0f};
  written.input.Add(e);
  written.screenSizes = {{1, 1280, 720}, {40, 405, 720}};
  written.frameTimes = {{2, 0.0171f}, {3, 1.0f / 7.0f}};
  std::string error;
  ASSERT_TRUE(written.Write((root / "run.rec").string(), &error)) << error;

  // Reading goes into a separate object, so nothing of the written one can stand in for a value
  // the file lost.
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
  // Only a frame with an entry of its own gives a size. Frame 39 gives null although the size from
  // frame 1 came before it, so null means no change rather than no screen.
  EXPECT_EQ(read.ScreenAt(39), nullptr);
  ASSERT_NE(read.ScreenAt(40), nullptr);
  EXPECT_EQ(read.ScreenAt(40)->width, 405);
  // The text is checked as well as the values, since a writer and reader that shared a mistake
  // would still agree with each other. The leading line break ties each match to the start of a
  // line.
  const std::string text = testing::ReadWholeFile(root / "run.rec");
  EXPECT_NE(text.find("\nseed 18446744073709551615\nframes 90\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n40 screen 405 720\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n12 pointer move 1 255.5 "), std::string::npos) << text;
}

TEST(RecordingTest, TheSavedStateItStartedFromReadsBackKeyForKey) {
  testing::FreshFolder root("recording-state");
  Recording written;
  written.frames = 5;
  written.hasStartState = true;
  // The values are chosen to break a careless format: a key with a space in it, a # that must not
  // start a comment, quotes that need escaping, and JSON inside a string. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  written.startState = {{"_levelEnabled scenes/levels/Level02.scene.json", 1},
                        {"_activeLevel", std::string("scenes/# not a comment \"quoted\".scene.json")},
                        {"_walletCoins", -2147483647 - 1},
                        {"_currentTask", std::string("{\"_killedEnemiesCount\":2}")}};
  std::string error;
  ASSERT_TRUE(written.Write((root / "run.rec").string(), &error)) << error;
  Recording read;
  ASSERT_TRUE(Recording::Read((root / "run.rec").string(), read, &error)) << error;
  EXPECT_TRUE(read.hasStartState);
  EXPECT_EQ(read.startState, written.startState);

  // A fresh game's recording says so, and one from before the state was kept has none.
  Recording fresh;
  fresh.frames = 5;
  // An empty state that is present differs from no state at all: the first means the run began
  // with nothing saved, the second that the recording cannot tell.
  fresh.hasStartState = true;
  ASSERT_TRUE(fresh.Write((root / "fresh.rec").string(), &error)) << error;
  // Assigning inside the call empties the object before it is passed on, so the state read earlier
  // cannot pass for this file's.
  ASSERT_TRUE(Recording::Read((root / "fresh.rec").string(), read = Recording(), &error)) << error;
  EXPECT_TRUE(read.hasStartState);
  EXPECT_TRUE(read.startState.empty());
  ASSERT_TRUE(Recording::Parse("seed 1\nframes 9\n1 stick 0 0\n", "old.rec", read = Recording(), &error));
  EXPECT_FALSE(read.hasStartState);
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
      {"seed 1\nframes 10000001\n", "run.rec:2: frames 10000001 is longer than a run may be"},
      {"seed 1\nframes 9\n5 stick 0 0\n# a note\n3 stick 1 0\n", "run.rec:5: frame 3 comes after frame 5"},
      {"seed 1\nframes 9\n5 dt 0.1\n2 dt 0.1\n", "run.rec:4: frame 2 comes after frame 5"},
      {"seed 1\nframes 9\n5 screen 9 9\n2 screen 8 8\n", "run.rec:4: frame 2 comes after frame 5"},
      {"seed 1\nframes 9\nstate x\n", "run.rec:3: expected 'state <N>'"},
      {"seed 1\nframes 9\nstate 2\nprefs [\"_cargo\", 1]\n",
       "run.rec:5: the recording ends 1 'prefs' lines short"},
      {"seed 1\nframes 9\nstate 1\n1 stick 0 0\n", "run.rec:4: expected 1 more 'prefs"},
      {"seed 1\nframes 9\nstate 1\nprefs [\"_cargo\", 1.5]\n",
       "run.rec:4: expected 'prefs [\"key\", value]'"},
      {"seed 1\nframes 9\nstate 1\nprefs [\"_cargo\", 4294967296]\n", "run.rec:4: expected 'prefs"},
      {"seed 1\nframes 9\nstate 1\nprefs {\"_cargo\": 1}\n", "run.rec:4: expected 'prefs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Recording r;
    std::string error;
    EXPECT_FALSE(Recording::Parse(c.text, "run.rec", r, &error));
    // Only the part that matters is matched, so the rest of a message may be reworded freely.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(RecordingTest, TheGameRefusesADamagedRecordingBeforeTouchingTheSavedGame) {
  testing::FreshFolder root("recording-refused");
  const fs::path rec = root / "run.rec";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the game opens it.
  std::ofstream(rec) << "seed 3\nframes 20\n1 pointer down 1 10 10\n2 pointer sideways 1 10 10\n";
  const fs::path data = root / "data";
  testing::GameRun r =
      testing::RunGameWith("--headless --replay " + rec.string() + " --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(rec.string() + ":4: unknown pointer action 'sideways'"), std::string::npos)
      << r.output;
  // The recording is read in full before the data directory is made: the fault is on the last
  // line, and still no directory is there.
  EXPECT_FALSE(fs::exists(data));

  r = testing::RunGameWith("--headless --replay " + (root / "missing.rec").string() + " --data-dir " +
                           data.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("missing.rec: cannot read the recording"), std::string::npos) << r.output;
}

TEST(RecordingTest, WhatIsNoRecordingFileIsRefusedWithOneLineAtOnce) {
  testing::FreshFolder root("recording-not-a-file");
  const fs::path pipe = root / "pipe.rec";
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. The
  // game has to look at the kind of file before it opens it in the ordinary way.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = root / "huge.rec";
  std::ofstream(huge) << "seed 1\nframes 9\n";
  // The file begins as a valid recording and is one byte over the limit, so its size is what must
  // get it refused.
  fs::resize_file(huge, static_cast<std::uintmax_t>(Recording::MaxBytes) + 1);  // sparse: costs no disk
  struct Case {
    fs::path file;
    const char* says;
  };
  // Each message names what was found. /dev/zero has no end, so a game that tried to read all of
  // it would never get as far as an answer.
  const Case cases[] = {
      {root.Path(), "not a recording (it is a directory)"},
      {pipe, "not a recording (it is a pipe)"},
      {"/dev/zero", "not a recording (it is not a regular file)"},
      {huge, "is more than a recording can hold"},
  };
  const fs::path data = root / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // A pipe with no writer would hold the run for ever: the timeout ends such a run as a failure.
    testing::GameRun r;
    // When the time is up, timeout exits with 124, which fails the check for 2. The command is
    // built here because timeout has to stand before the binary.
    const std::string cmd = std::string("timeout 20 ") + SKYREND_BINARY + " --headless --replay " +
                            c.file.string() + " --data-dir " + data.string() + " 2>&1";
    if (FILE* out = popen(cmd.c_str(), "r")) {
      char buf[512];
      for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) r.output.append(buf, n);
      const int status = pclose(out);
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_FALSE(fs::exists(data));
  }
}

// Writes a save with some progress into `dir`.
void SaveProgress(const fs::path& dir) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps integers as integers and text as text,
  // without converting either.
  const char* sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
      "INSERT INTO prefs VALUES('_walletCoins', 900), ('_damageLevel', 2), ('_sessionsCount', 4);";
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // The database is closed before any run starts, so the test holds no lock on it and the file's
  // bytes are settled.
  sqlite3_close(db);
}

TEST(RecordingTest, AReplayStartsFromTheRecordedSavedStateAndNeverTouchesThePlayersSave) {
  testing::FreshFolder root("recording-start-state");
  const fs::path played = root / "played", other = root / "other", rec = root / "run.rec";
  SaveProgress(played);
  testing::GameRun r = testing::RunGameWith(
      "--headless --autoplay --seed 5 --frames 900 --record " + rec.string() + " --dump-state " +
      (root / "played.json").string() + " --data-dir " + played.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // This is the save as the recorded run left it, already past the state it started from. A replay
  // in this directory must go back to the recorded state: the session count was 4 and the run made
  // it 5, so starting from this save would give 6 and a different dump.
  const std::string save = testing::ReadWholeFile(played / "prefs.sqlite");

  // Elsewhere, and where the player has other progress: the same run, and both saves as they were.
  SaveProgress(other);
  const std::string otherSave = testing::ReadWholeFile(other / "prefs.sqlite");
  // The three directories have no save, a save the recording did not come from, and the save that
  // the recorded run moved on.
  for (const fs::path& data : {root / "fresh", other, played}) {
    SCOPED_TRACE(data.string());
    const fs::path dump = root / (data.filename().string() + "-replay.json");
    r = testing::RunGameWith("--headless --replay " + rec.string() + " --dump-state " + dump.string() +
                             " --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The replay is given no seed, length or autopilot, so all of that has to come from the
    // recording for the dumps to match byte for byte.
    EXPECT_EQ(testing::ReadWholeFile(dump), testing::ReadWholeFile(root / "played.json"));
  }
  // Not even a new save may appear where there was none, although the replay counts a session in
  // its own state.
  EXPECT_FALSE(fs::exists(root / "fresh" / "prefs.sqlite"));
  EXPECT_EQ(testing::ReadWholeFile(other / "prefs.sqlite"), otherSave);
  EXPECT_EQ(testing::ReadWholeFile(played / "prefs.sqlite"), save);
}

TEST(RecordingTest, ARecordingWithoutASavedStateStillStartsFromTheDataDirectory) {
  testing::FreshFolder root("recording-old");
  const fs::path data = root / "data", rec = root / "old.rec", dump = root / "dump.json";
  SaveProgress(data);
  // There is no state line here, so the recording cannot say what was saved when it began, and the
  // run falls back on the data directory.
  std::ofstream(rec) << "# skyrend recording\nseed 3\nframes 30\n5 stick 0.5 0\n20 stick 0 0\n";
  const testing::GameRun r = testing::RunGameWith("--headless --replay " + rec.string() + " --dump-state " +
                                                  dump.string() + " --data-dir " + data.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json state = nlohmann::json::parse(testing::ReadWholeFile(dump));
  EXPECT_EQ(state["prefs"]["_walletCoins"], 900);
  // The save holds 4 sessions and this start is the fifth. Together with the 900 coins, that shows
  // the values came from the directory and not from an empty state, which would give 1.
  EXPECT_EQ(state["prefs"]["_sessionsCount"], 5);
}

}  // namespace
}  // namespace skyrend
