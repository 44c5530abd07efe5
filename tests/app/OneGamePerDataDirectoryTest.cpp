#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

using testing::FreshFolder;
using testing::RunGameWith;
using testing::StartGame;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(OneGamePerDataDirectoryTest, ASecondGameOnTheSameDataExitsNamingTheDirectoryAndTheRunningGame) {
  FreshFolder root("one-game");
  const std::string data = (root / "data").string();
  const pid_t first = StartGame({"--headless", "--frames", "10000000", "--data-dir", data});
  ASSERT_GT(first, 0);
  // The running game writes its pid into the lock file once it holds the lock.
  const std::string pid = std::to_string(first);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReadAll(root / "data/skyrend.lock") != pid + "\n" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(ReadAll(root / "data/skyrend.lock"), pid + "\n");

  testing::GameRun second = RunGameWith("--headless --frames 5 --data-dir " + data);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  EXPECT_NE(second.output.find(data), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("pid " + pid), std::string::npos) << second.output;

  // Stopped as a player would once it plays (its first frame has flushed the start to the outbox).
  while (ReadAll(root / "data/analytics-outbox.jsonl").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(kill(first, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // The lock went with the first game, and its start was the only one counted while it ran.
  const std::string dump = (root / "state.json").string();
  testing::GameRun third = RunGameWith("--headless --frames 5 --data-dir " + data + " --dump-state " + dump);
  EXPECT_EQ(third.exitCode, 0) << third.output;
  EXPECT_NE(ReadAll(dump).find("\"_sessionsCount\": 2"), std::string::npos) << ReadAll(dump);
}

}  // namespace
}  // namespace skyrend
