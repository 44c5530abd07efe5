// The autopilot plays the shipped game from a fresh data directory through the same joystick and buttons a
// player uses, and a recorded run plays back to the same end state.
#include <gtest/gtest.h>
#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& p) {
  std::ifstream f(p);
  return json::parse(f);
}

std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The levels map's buttons in unlock order, as the menu scene lists them.
std::vector<std::string> LevelPaths() {
  std::vector<std::string> paths;
  const json menu = ReadJson(fs::path(SKYREND_SOURCE_DIR) / "content/scenes/Menu.scene.json");
  std::function<void(const json&)> walk = [&](const json& o) {
    if (o.is_object()) {
      if (o.value("type", "") == "LevelButton") paths.push_back(o["fields"]["_scene"]);
      for (const auto& [key, value] : o.items()) walk(value);
    } else if (o.is_array()) {
      for (const json& v : o) walk(v);
    }
  };
  walk(menu);
  return paths;
}

// Long: fifteen minutes of game time.
TEST(AutoplayTest, FromAFreshDataDirectoryTheAutopilotCompletesTheFirstLevelInFifteenMinutes) {
  testing::FreshFolder root("autoplay-level1");
  const fs::path dump = root / "state.json";
  testing::GameRun r = testing::RunGameWith("--headless --autoplay --frames 54000 --seed 11 --data-dir " +
                                            (root / "data").string() + " --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> levels = LevelPaths();
  ASSERT_FALSE(levels.empty());
  const json state = ReadJson(dump);
  const json& prefs = state["prefs"];
  // Level 1 is finished when its last task is done; with a second level its button is unlocked for good.
  if (levels.size() > 1) {
    EXPECT_EQ(prefs.value("_levelEnabled " + levels[1], 0), 1) << LastLine(r.output);
  } else {
    EXPECT_EQ(state["play"]["level"]["path"], levels[0]) << LastLine(r.output);
    EXPECT_TRUE(state["play"]["level"]["completed"].get<bool>()) << LastLine(r.output);
    EXPECT_NE(LastLine(r.output).find("autoplay: every level complete"), std::string::npos) << r.output;
  }
  // It bought what the first level asks for with coins it earned by selling.
  const int stepsBought = prefs.value("_healthLevel", 0) + prefs.value("_damageLevel", 0) +
                          prefs.value("_cargoLevel", 0) + prefs.value("_speedLevel", 0);
  EXPECT_GE(stepsBought, 1) << LastLine(r.output);
  EXPECT_GE(prefs.value("_softSpents", 0), 1) << LastLine(r.output);
}

// Long: forty-five minutes of game time, every shipped level, the radar bought where a level asks for it.
// Six levels: this seed finishes the last at frame 239,699 (67 min of play), with room to spare.
TEST(AutoplayTest, FromAFreshDataDirectoryTheAutopilotCompletesEveryLevelInNinetyMinutes) {
  testing::FreshFolder root("autoplay-all");
  const fs::path dump = root / "state.json";
  testing::GameRun r = testing::RunGameWith("--headless --autoplay --frames 324000 --seed 11 --data-dir " +
                                            (root / "data").string() + " --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(LastLine(r.output).find("autoplay: every level complete"), std::string::npos)
      << LastLine(r.output);
  EXPECT_EQ(r.output.find("OnTriggerExit"), std::string::npos) << r.output;
  // The radar task is done with coins earned first: its button is lit whatever the wallet holds.
  EXPECT_GE(ReadJson(dump)["prefs"].value("_radarLevel", 0), 2) << LastLine(r.output);
}

// The recording's text with `added` events put in among its own, where their frames belong (a recording
// lists its events in frame order).
std::string WithEventsInOrder(const std::string& text, std::vector<std::pair<long long, std::string>> added) {
  std::string out;
  std::istringstream lines(text);
  size_t next = 0;
  for (std::string line; std::getline(lines, line);) {
    long long frame = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), frame);
    if (ec == std::errc() && end != line.data() && *end == ' ')
      while (next < added.size() && added[next].first < frame) out += added[next++].second + "\n";
    out += line + "\n";
  }
  while (next < added.size()) out += added[next++].second + "\n";
  return out;
}

TEST(AutoplayTest, ARecordedRunReplaysHeadlessToTheSameStateDump) {
  testing::FreshFolder root("autoplay-replay");
  const fs::path recording = root / "run.rec";
  auto run = [&](const std::string& name, const std::string& options) {
    const fs::path data = root / (name + "-data");
    fs::remove_all(data);
    testing::GameRun r = testing::RunGameWith("--headless " + options + " --data-dir " + data.string() +
                                              " --dump-state " + (root / (name + ".json")).string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return testing::ReadWholeFile(root / (name + ".json"));
  };
  // Long enough for the autopilot to drag the stick and to tap the shop's and the map's buttons.
  const std::string recordedOptions = "--autoplay --frames 6000 --seed 5 --record " + recording.string();
  std::string recorded = run("recorded", recordedOptions);
  std::string replayed = run("replayed", "--replay " + recording.string());
  // The calendar day is input too: a pair of runs either side of midnight is run again.
  auto day = [](const std::string& dump) { return json::parse(dump)["prefs"].value("_registrationDay", ""); };
  if (day(recorded) != day(replayed)) {
    recorded = run("recorded", recordedOptions);
    replayed = run("replayed", "--replay " + recording.string());
  }
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded, replayed);

  const json state = json::parse(recorded);
  EXPECT_EQ(state["frames"], 6000);
  // A dump of nothing would match trivially: this one shows the game under way (a task reached, coins
  // earned, or a level finished and the next one unlocked).
  const json& prefs = state["prefs"];
  const bool underWay = state["play"]["level"]["taskIndex"].get<int>() > 0 ||
                        prefs.value("_walletCoins", 0) > 0 ||
                        prefs.value("_levelEnabled scenes/levels/Level02.scene.json", 0) == 1;
  EXPECT_TRUE(underWay) << state.dump(2);
  const std::string text = testing::ReadWholeFile(recording);
  EXPECT_NE(text.find("\nseed 5\nframes 6000\n"), std::string::npos);
  EXPECT_NE(text.find(" pointer down 1 "), std::string::npos) << "the joystick is dragged";
  EXPECT_NE(text.find(" pointer down 2 "), std::string::npos) << "buttons are tapped";

  // A replay is a run like any other: recorded again, with the player looking away for a second in the
  // middle and the frames and the screen of a window, it keeps them, and that recording replays to its own
  // run's dump.
  const fs::path paused = root / "paused.rec";
  std::ofstream(paused) << WithEventsInOrder(text, {{1200, "1200 pause"}, {1260, "1260 resume"}})
                        << "1 screen 1280 720\n300 dt 0.05\n301 dt 0.004\n";
  const fs::path again = root / "again.rec";
  const std::string pausedRun = run("paused", "--replay " + paused.string() + " --record " + again.string());
  const std::string againText = testing::ReadWholeFile(again);
  EXPECT_NE(againText.find("\n1200 pause\n"), std::string::npos);
  EXPECT_NE(againText.find("\n1260 resume\n"), std::string::npos);
  EXPECT_NE(againText.find("\n1 screen 1280 720\n"), std::string::npos);
  EXPECT_NE(againText.find("\n300 dt 0.05\n301 dt 0.004\n"), std::string::npos);
  EXPECT_NE(pausedRun, replayed) << "the pause and the window's frames change the run";
  EXPECT_EQ(run("again", "--replay " + again.string()), pausedRun);
}

}  // namespace
}  // namespace skyrend

namespace skyrend {
namespace {

// With its pause errand the autopilot opens the pause menu with Escape as a player would: the dump at that
// moment names the menu, game time stood still from the press on, and the recording replays the pause and
// the Resume tap to the same end.
TEST(AutoplayPauseTest, TheAutopilotPausesAndResumesAndItsRecordingReplaysBoth) {
  testing::FreshFolder root("autoplay-pause");
  struct Moment {
    long long frames;
    json menus;
    double gameTime;
  };
  // Escape goes down before frame 5400; Resume is tapped two seconds later.
  const Moment moments[] = {{5460, json::array({"Pause"}), 5399.0 / 60}, {5700, json::array(), 0}};
  int run = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.frames);
    const std::string n = std::to_string(run++);
    const fs::path dump = root / ("state" + n + ".json"), rec = root / ("run" + n + ".txt");
    testing::GameRun r =
        testing::RunGameWith("--headless --autoplay --autoplay-pause --seed 7 --frames " +
                             std::to_string(m.frames) + " --data-dir " + (root / ("data" + n)).string() +
                             " --dump-state " + dump.string() + " --record " + rec.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json state = ReadJson(dump);
    EXPECT_EQ(state["menus"], m.menus);
    if (m.gameTime > 0) {
      EXPECT_NEAR(state["gameTime"].get<double>(), m.gameTime, 1.5 / 60);
    } else {
      EXPECT_LT(state["gameTime"].get<double>(), (m.frames - 100) / 60.0) << "no pause was held";
    }
    const fs::path replayed = root / ("replayed" + n + ".json");
    testing::GameRun again =
        testing::RunGameWith("--headless --replay " + rec.string() + " --data-dir " +
                             (root / ("replay" + n)).string() + " --dump-state " + replayed.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ReadJson(replayed), state);
  }
}

}  // namespace
}  // namespace skyrend
