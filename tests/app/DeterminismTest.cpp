// The same seed and the same input make the same run: two headless runs leave byte-identical state dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using testing::FreshTestDir;
using testing::ReadWholeFile;
using testing::RunGameWith;

// One run on a data directory of its own; returns the dump's bytes.
std::string DumpOfRun(const fs::path& root, const std::string& name, const std::string& options) {
  const fs::path data = root / (name + "-data");
  const fs::path dump = root / (name + ".json");
  fs::remove_all(data);
  auto run = RunGameWith("--headless " + options + " --data-dir " + data.string() + " --dump-state " +
                         dump.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return ReadWholeFile(dump);
}

std::string RegistrationDay(const std::string& dump) {
  return nlohmann::json::parse(dump)["prefs"].value("_registrationDay", "");
}

TEST(DeterminismTest, TwoRunsWithTheSameSeedLeaveByteIdenticalDumps) {
  const fs::path root = FreshTestDir("determinism");
  const std::string options = "--frames 480 --seed 12345";
  std::string first = DumpOfRun(root, "first", options);
  std::string second = DumpOfRun(root, "second", options);
  // The calendar day is input too (it comes from the wall clock): a pair of runs that straddles midnight
  // did not have the same input, so that pair is run again.
  if (RegistrationDay(first) != RegistrationDay(second)) {
    first = DumpOfRun(root, "first", options);
    second = DumpOfRun(root, "second", options);
  }
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // A dump that names no live state would pass trivially.
  auto parsed = nlohmann::json::parse(first);
  EXPECT_EQ(parsed["frames"], 480);
  EXPECT_FALSE(parsed["scenes"].empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace skyrend
