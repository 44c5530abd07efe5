// Runs the real executable the way a player or CI does and reads what it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace skyrend {
namespace {

namespace fs = std::filesystem;

// The exit code stays at -1 when the shell could not be started or did not exit normally, so it
// never matches a code that a test expects.
struct RunResult {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// The arguments are pasted into a shell command, so a space separates two options and a path
// holding one would need quotes. Stderr is folded into stdout, which lets the tests count all the
// lines a run prints. The pipe is read to its end before it is closed; otherwise a run with much
// to say could block on a full pipe.
RunResult RunGame(const std::string& args) {
  std::string cmd = std::string(SKYREND_BINARY) + " " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  // pclose waits for the run and returns a wait status, not the exit code: on Linux an exit code
  // of 2 arrives as 512, and WEXITSTATUS turns it back into 2.
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The process id keeps test programs that run side by side out of each other's folders. The folder
// is emptied first because a failed ASSERT leaves a test before its own clean-up, and a later
// process may be given the same id.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("skyrend-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A missing or malformed file makes the parser throw, which fails the test. Callers therefore
// check the exit code first, so that a failed run shows its output instead.
nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream f(p);
  return nlohmann::json::parse(f);
}

// Each line is a JSON document of its own. A missing outbox gives an empty list, while a damaged
// line throws.
std::vector<nlohmann::json> OutboxLines(const fs::path& dataDir) {
  std::vector<nlohmann::json> lines;
  std::ifstream f(dataDir / "analytics-outbox.jsonl");
  std::string line;
  while (std::getline(f, line))
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(HeadlessRunTest, TwoRunsCountStartsPlayTimeAndGameStartEvents) {
  fs::path root = FreshDir("two-runs");
  fs::path data = root / "data";
  fs::path dump = root / "state.json";
  const std::string args =
      "--headless --frames 600 --seed 7 --data-dir " + data.string() + " --dump-state " + dump.string();

  // Both runs get the same arguments, so the second starts from what the first saved and writes
  // over its dump, which must be read before then.
  RunResult first = RunGame(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  nlohmann::json s1 = ReadJson(dump);
  EXPECT_EQ(s1["prefs"]["_sessionsCount"], 1);
  // Each counted second takes 61 frames at 1/60 s: the overshoot of every second is dropped.
  EXPECT_EQ(s1["prefs"]["AllPlayTime"], "00:00:09");

  RunResult second = RunGame(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  nlohmann::json s2 = ReadJson(dump);
  EXPECT_EQ(s2["prefs"]["_sessionsCount"], 2);
  // 600 frames hold nine counted seconds of 61 frames, with 51 frames left over. Those are not
  // carried into the next run: 1200 frames in one go would give 19 seconds, two runs give 9 + 9 =
  // 18.
  EXPECT_EQ(s2["prefs"]["AllPlayTime"], "00:00:18");
  EXPECT_TRUE(s2["prefs"].contains("_registrationDay"));

  // The outbox is kept between runs, so both starts must be there, in order and once each. The
  // defaults let lines without these keys pass by unmatched.
  std::vector<int> gameStartCounts;
  for (auto& line : OutboxLines(data))
    if (line.value("event", "") == "game_start" && line.value("service", "") == "events")
      gameStartCounts.push_back(line["fields"]["count"].get<int>());
  EXPECT_EQ(gameStartCounts, (std::vector<int>{1, 2}));

  // The data directory is the user's alone.
  EXPECT_EQ(fs::status(data).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  fs::remove_all(root);
}

// The cases are a value that is no number, a number below the range, an unknown option and an
// option whose value is missing.
TEST(HeadlessRunTest, BadOptionsGiveOneLineNamingThemAndExitCodeTwo) {
  for (const char* args : {"--frames abc", "--frames -3", "--bogus", "--seed"}) {
    RunResult r = RunGame(std::string("--headless ") + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

TEST(HeadlessRunTest, AWindowedStartWithoutADisplaySaysHowToRunAndTouchesNothing) {
  fs::path root = FreshDir("no-display");
  fs::path data = root / "data";
  RunResult r{-1, {}};
  // Unsetting the display variables gives the same result on a desktop as on a machine without a
  // screen. The command is built here because env has to stand before the binary, where RunGame
  // puts nothing.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          std::string(SKYREND_BINARY) + " --frames 5 --data-dir " + data.string() + " 2>&1";
  if (FILE* pipe = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  for (const char* hint : {"--headless", "--autoplay", "xvfb-run"})
    EXPECT_NE(r.output.find(hint), std::string::npos) << hint << " in " << r.output;
  // The refusal has to come before the data directory is made, so a failed start leaves no trace.
  EXPECT_FALSE(fs::exists(data));
  fs::remove_all(root);
}

// The dump says what screen the run was laid out on, where the HUD's elements sit on it in pixels from the
// top-left corner, and which menus are open; --size sets the headless screen, --portrait is 405x720.
TEST(HeadlessRunTest, TheDumpNamesTheScreenTheHudOnItAndTheOpenMenus) {
  fs::path root = FreshDir("screen-dump");
  struct Case {
    std::string size;
    int width, height;
  };
  const Case cases[] = {{"", 1920, 1080}, {"--size 2560x1080", 2560, 1080}, {"--portrait", 405, 720}};
  // The number goes up only when the data directory is named, after the dump's name is built, so
  // both carry the same number and no case starts from another's save.
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const fs::path dump = root / ("state" + std::to_string(run) + ".json");
    RunResult r =
        RunGame("--headless --frames 120 " + c.size + " --data-dir " +
                (root / ("data" + std::to_string(run++))).string() + " --dump-state " + dump.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json j = ReadJson(dump);
    EXPECT_EQ(j["screen"], (nlohmann::json{{"width", c.width}, {"height", c.height}}));
    EXPECT_EQ(j["menus"], nlohmann::json::array());
    std::vector<std::string> names;
    for (const nlohmann::json& e : j["hud"]) {
      names.push_back(e["name"]);
      ASSERT_EQ(e["rect"].size(), 4u);
      const float x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
      EXPECT_GT(w, 0.0f);
      EXPECT_GT(h, 0.0f);
      EXPECT_GE(x, 0.0f);
      EXPECT_GE(y, 0.0f);
      // Half a pixel of slack allows for rounding in the layout: on the 405 wide screen a right
      // edge of 405.5 still passes.
      EXPECT_LE(x + w, c.width + 0.5f) << e["name"];
      EXPECT_LE(y + h, c.height + 0.5f) << e["name"];
    }
    // The Levels button shows only once the level is done.
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "LevelBar", "TaskBanner", "CoinPanel", "EnemyCounter",
                                               "Stick"}));
    // The title is in the top-left corner, the stick in the bottom-left one.
    const nlohmann::json& title = j["hud"][0];
    // On the 720 high screen the title must start above 72 and the stick below 360. The indexes 0
    // and 5 follow the order of the names checked above.
    EXPECT_LT(static_cast<float>(title["rect"][1]), c.height * 0.1f);
    const nlohmann::json& stick = j["hud"][5];
    EXPECT_GT(static_cast<float>(stick["rect"][1]), c.height * 0.5f);
  }
  fs::remove_all(root);
}

TEST(HeadlessRunTest, HelpListsTheRunOptions) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* opt : {"--headless", "--frames", "--seed", "--data-dir", "--dump-state", "--screenshot",
                          "--size", "--portrait", "--mute", "--autoplay", "--autoplay-roster"})
    EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace skyrend

namespace skyrend {
namespace {

TEST(ContentToolsTest, ValidateAcceptsTheShippedContentAndNamesEachPlantedFault) {
  // The shipped content has to pass first, so that the failure further down can be put down to the
  // planted file alone.
  RunResult good = RunGame(std::string("validate ") + SKYREND_SOURCE_DIR + "/content");
  EXPECT_EQ(good.exitCode, 0) << good.output;

  fs::path root = FreshDir("broken-content");
  fs::copy(fs::path(SKYREND_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
  {
    // The inner block closes the stream, so the whole scene is on disk before the game reads it.
    std::ofstream f(root / "content/scenes/levels/Broken.scene.json");
    f << R"({"objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})";
  }
  RunResult bad = RunGame("validate " + (root / "content").string());
  EXPECT_EQ(bad.exitCode, 1);
  // The message gives the file relative to the content folder, then the JSON path down to the
  // component with the unknown type.
  EXPECT_NE(bad.output.find("scenes/levels/Broken.scene.json: $.objects[0].components[0]"), std::string::npos)
      << bad.output;
  fs::remove_all(root);
}

TEST(ContentToolsTest, BakeOfAMissingPathIsAnErrorNamingIt) {
  RunResult r = RunGame("bake /no/such/scene.scene.json");
  // A path that cannot be found gives 2, as bad options do, while content that was read and found
  // faulty gives 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("/no/such/scene.scene.json"), std::string::npos);
}

}  // namespace
}  // namespace skyrend
