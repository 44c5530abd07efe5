// A run in the window, recorded, replays headless to the same end: the recording keeps the window's frame
// lengths and screen size beside the input, so the replay need not draw anything to make the same run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RenderFixture.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

using WindowedRecordingTest = RenderFixture;

TEST_F(WindowedRecordingTest, AWindowedAutopilotRunReplaysHeadlessToTheSameStateDump) {
  const fs::path dir = fs::temp_directory_path() / ("skyrend-windowed-rec-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string binary = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SKYREND_BINARY);
  const std::string windowed = "SDL_VIDEODRIVER=offscreen " + binary +
                               " --mute --no-vsync --autoplay --frames 600 --seed 4 --data-dir " +
                               (dir / "a").string() + " --dump-state " + (dir / "a.json").string() +
                               " --record " + (dir / "run.rec").string() + " >" + (dir / "a.txt").string() +
                               " 2>&1";
  int status = std::system(windowed.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "a.txt");
  const std::string headless = binary + " --headless --replay " + (dir / "run.rec").string() +
                               " --data-dir " + (dir / "b").string() + " --dump-state " +
                               (dir / "b.json").string() + " >" + (dir / "b.txt").string() + " 2>&1";
  status = std::system(headless.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "b.txt");

  const std::string recording = Read(dir / "run.rec");
  EXPECT_NE(recording.find("\n1 screen 1280 720\n"), std::string::npos);
  EXPECT_NE(recording.find(" dt "), std::string::npos) << "a window's frames are not all 1/60 s";
  EXPECT_NE(recording.find(" pointer move 1 "), std::string::npos);
  const std::string first = Read(dir / "a.json");
  ASSERT_FALSE(first.empty());
  // Both runs started on the same calendar day unless midnight fell between them; that pair proves nothing.
  const auto day = [](const std::string& dump) {
    const size_t at = dump.find("\"_registrationDay\"");
    return at == std::string::npos ? std::string() : dump.substr(at, 40);
  };
  const std::string second = Read(dir / "b.json");
  if (day(first) == day(second)) {
    EXPECT_EQ(first, second);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace skyrend
