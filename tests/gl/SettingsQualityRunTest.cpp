// The render quality of the settings, through a windowed run of the game: what the player saved is what
// the window draws from the start, and a quality given on the command line holds for its run, unsaved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"
#include "core/Constants.h"
#include "platform/prefs/PrefsStore.h"

namespace skyrend {
namespace {

TEST(SettingsQualityRunTest, TheSavedQualityIsDrawnAndOneTheCommandLineGivesHoldsForItsRun) {
  GameRun run("quality");
  struct Case {
    const char* options;
    const char* drawn;
  };
  const Case cases[] = {{"", "quality low, scene at 50%, shadows off"},
                        {"--quality medium", "quality medium, scene at 75%, shadows on"}};
  int runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The folder the next run plays from, with a game that chose low.
    const std::filesystem::path data = run.File("data" + std::to_string(++runs));
    std::filesystem::create_directories(data);
    PrefsStore::Open((data / "prefs.sqlite").string())->SetInt(Constants::RenderQualityKey, 0);
    std::string why;
    ASSERT_TRUE(run.Run(std::string("--frames 20 --frame-stats --size 320x240 ") + c.options, &why)) << why;
    std::ifstream out(run.File("out.txt"));
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find(c.drawn), std::string::npos) << printed;
    EXPECT_EQ(PrefsStore::Open((data / "prefs.sqlite").string())->GetInt(Constants::RenderQualityKey, -1), 0);
  }
}

}  // namespace
}  // namespace skyrend
