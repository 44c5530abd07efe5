// Whatever a saved value holds (the ends of its type, -1, text), the game plays on from the nearest sound
// value with one warning naming the key, and nothing else is said. Run on the real game with the autopilot,
// so the values are also sold, bought and counted on; the sanitizer build catches undefined behaviour.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using testing::FreshTestDir;
using testing::RunGameWith;

constexpr const char* ThrowerId = "08b0ee02-5acc-4188-bcf6-01ac866dede7";

// Saved state that brings the autopilot to where the key is read within the run.
struct Setting {
  std::vector<std::pair<std::string, std::string>> keys;  // key and SQL literal
  std::string options;
};

const Setting Plain{};
// The first level's upgrade task with the coins for it: a purchase, counted in "_softSpents".
const Setting Buying{{{"_currentTaskIndex", "2"}, {"_walletCoins", "100000"}}, ""};
// The second level's throwers are the first kills of a kind that counts them.
const Setting KillingThrowers{{{"_activeLevel", "'scenes/levels/Level02.scene.json'"}}, ""};
// The first level done: the autopilot opens the map (whose buttons read their keys) and the roster.
const Setting Finished{{{"_currentTaskIndex", "3"}}, "--autoplay-roster"};

struct SavedCase {
  std::string name;   // for the test's name
  std::string key;    // the key under test
  std::string value;  // its value, as an SQL literal
  int warnings;       // lines naming the key that the run should print
  Setting setting = Plain;
};

void PrintTo(const SavedCase& c, std::ostream* os) {
  *os << c.key << " = " << c.value;
}

// The ends of SQLite's integers, of the game's, -1 and text.
const char* const Int64Min = "-9223372036854775808";
const char* const Int64Max = "9223372036854775807";
const char* const IntMin = "-2147483648";
const char* const IntMax = "2147483647";

std::vector<SavedCase> Cases() {
  std::vector<SavedCase> cases;
  struct Key {
    std::string name, key;
    // Warnings for INT_MIN, INT_MAX and -1; the 64-bit ends and text always give one.
    int atIntMin, atIntMax, atMinusOne;
    Setting setting = Plain;
  };
  const Key keys[] = {
      {"Sessions", "_sessionsCount", 1, 0, 1},
      {"SoftSpents", "_softSpents", 1, 0, 1, Buying},
      {"Wallet", "_walletCoins", 1, 0, 1},
      {"Cargo", "_cargo", 1, 1, 1},
      {"HealthLevel", "_healthLevel", 1, 1, 1},
      {"DamageLevel", "_damageLevel", 1, 1, 1},
      {"CargoLevel", "_cargoLevel", 1, 1, 1},
      {"SpeedLevel", "_speedLevel", 1, 1, 1},
      {"RadarLevel", "_radarLevel", 1, 1, 1},
      {"TaskIndex", "_currentTaskIndex", 1, 1, 1},
      {"LevelEnabled", "_levelEnabled scenes/levels/Level03.scene.json", 0, 0, 0, Finished},
      {"Unlocked", std::string(ThrowerId) + "_unlocked", 0, 0, 0, Finished},
      {"Kills", std::string(ThrowerId) + "_kills", 1, 0, 1, KillingThrowers},
  };
  for (const Key& k : keys) {
    cases.push_back({k.name + "AtInt64Min", k.key, Int64Min, 1, k.setting});
    cases.push_back({k.name + "AtIntMin", k.key, IntMin, k.atIntMin, k.setting});
    cases.push_back({k.name + "AtMinusOne", k.key, "-1", k.atMinusOne, k.setting});
    cases.push_back({k.name + "AtIntMax", k.key, IntMax, k.atIntMax, k.setting});
    cases.push_back({k.name + "AtInt64Max", k.key, Int64Max, 1, k.setting});
    cases.push_back({k.name + "AsText", k.key, "'many'", 1, k.setting});
  }
  // The sell task is the first level's second.
  const Setting selling{{{"_currentTaskIndex", "1"}}, ""};
  cases.push_back({"SellCounterBelowZero", "_currentTask", "'{\"_selledBoxesCount\":-40}'", 1, selling});
  cases.push_back(
      {"SellCounterAtIntMax", "_currentTask", "'{\"_selledBoxesCount\":2147483647}'", 0, selling});
  cases.push_back({"KillCounterBelowZero", "_currentTask", "'{\"_killedEnemiesCount\":-40}'", 1});
  cases.push_back({"TaskAsNumber", "_currentTask", "7", 1});
  cases.push_back({"PlayTimeAtTheLongestSpan", "AllPlayTime", "'10675199.02:48:05'", 1});
  cases.push_back({"PlayTimeAsNumber", "AllPlayTime", "7", 1});
  cases.push_back({"ActiveLevelTheMenu", "_activeLevel", "'scenes/Menu.scene.json'", 1});
  cases.push_back({"ActiveLevelTheRoster", "_activeLevel", "'scenes/Roster.scene.json'", 1});
  cases.push_back({"ActiveLevelAsNumber", "_activeLevel", "3", 1});
  return cases;
}

void WriteStore(const fs::path& file, const SavedCase& c) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
  sql += "INSERT INTO prefs VALUES('" + c.key + "', " + c.value + ");";
  for (const auto& [key, value] : c.setting.keys)
    if (key != c.key) sql += "INSERT INTO prefs VALUES('" + key + "', " + value + ");";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

class SavedValueRangeTest : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedValueRangeTest, PlaysOnFromTheNearestSoundValueWithOneWarningNamingTheKey) {
  const SavedCase& c = GetParam();
  const fs::path data = FreshTestDir("saved-" + c.name);
  WriteStore(data / "prefs.sqlite", c);
  const auto run = RunGameWith("--headless --autoplay --seed 3 --frames 3000 " + c.setting.options +
                               " --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int naming = 0;
  std::vector<std::string> others;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("skyrend: ran ") || line.starts_with("autoplay: ")) continue;
    if (line.find("\"" + c.key + "\"") != std::string::npos)
      ++naming;
    else if (line.find("has no waypoints to patrol") == std::string::npos)  // the roster's monsters on show
      others.push_back(line);
  }
  EXPECT_EQ(naming, c.warnings) << run.output;
  EXPECT_TRUE(others.empty()) << run.output;
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, SavedValueRangeTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace skyrend
