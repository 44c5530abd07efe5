// Options that cannot mean what they say are refused with one line and exit code 2 before anything runs;
// options are read wherever they stand, after a subcommand too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using testing::FreshFolder;

// Runs the game once per table row and checks three things: exit code 2, a single line of output
// and the expected words in it. The saved-game folder is checked once, after the last row.
TEST(CommandLineRefusalTest, OptionsThatCannotMeanWhatTheySayAreOneLineAndExitCodeTwo) {
  FreshFolder root("refusals");
  fs::create_directories(root / "empty");
  // Shared by the rows on purpose: if even one refused start created this folder, the check at the
  // end would fail.
  const std::string data = " --data-dir " + (root / "data").string();
  struct Case {
    std::string args;
    // A fragment searched for in the output, not the whole line, so a row can leave out the parts
    // that vary, such as the path of the temporary folder.
    const char* says;
  };
  // Number rows sit just past a limit where they can: 10000001 frames against 10000000, a side of
  // 16385 against 16384, and a seed of 2^64, one more than 64 unsigned bits hold. Twenty nines
  // overflow any 64-bit integer and must still be reported as too large, not as no number. For
  // sizes, -5x720 fails on its form while 0x720 has the right form and fails on its range. The row
  // that ends in a bare --quality places the data folder before it, since anything appended would
  // follow the option that is meant to lack its value.
  const Case cases[] = {
      {"--headless --frames abc", "--frames: 'abc' is not a number"},
      {"--headless --frames 1e3", "--frames: '1e3' is not a number"},
      {"--headless --frames 0", "--frames: N must be at least 1"},
      {"--headless --frames -3", "--frames: N must be at least 1"},
      {"--headless --frames 10000001", "--frames: N must be at most 10000000"},
      {"--headless --frames 99999999999999999999", "--frames: N must be at most 10000000"},
      {"--headless --seed -1", "--seed: N must not be negative"},
      {"--headless --seed 18446744073709551616", "--seed: N must be at most 18446744073709551615"},
      {"--headless --seed 7x", "--seed: '7x' is not a number"},
      {"--headless --data-dir ''", "--data-dir: the directory name is empty"},
      {"--headless --content /no/such/folder", "--content: no such folder '/no/such/folder'"},
      {"--headless --content " + (root / "empty").string(), "holds no content"},
      {"validate --content /no/such/folder", "--content: no such folder"},
      {"--headless --screenshot shot.png", "--screenshot draws a window's frame: leave out --headless"},
      {"--headless --record ''", "--record: the file name is empty"},
      {"--headless --replay ''", "--replay: the file name is empty"},
      {"--headless --autoplay --replay run.txt", "--replay plays a recording's input: leave out --autoplay"},
      {"--headless --autoplay-roster", "--autoplay-roster is an errand of the autopilot: add --autoplay"},
      {"--headless --quality ultra", "--quality: 'ultra' is not a quality (low, medium, high, auto)"},
      {"--headless --quality HIGH", "--quality: 'HIGH' is not a quality"},
      {"--headless --quality ''", "--quality: '' is not a quality"},
      {"--headless --quality 0.5", "--quality: '0.5' is not a quality"},
      {"--headless" + data + " --quality", "--quality: 1 required TEXT missing"},
      {"--headless --autoplay-pause", "--autoplay-pause is an errand of the autopilot: add --autoplay"},
      {"--headless --size 1280", "--size: '1280' is not WIDTHxHEIGHT"},
      {"--headless --size 1280x", "--size: '1280x' is not WIDTHxHEIGHT"},
      {"--headless --size -5x720", "--size: '-5x720' is not WIDTHxHEIGHT"},
      {"--headless --size 0x720", "--size: each side must be 1 to 16384 pixels"},
      {"--headless --size 1280x16385", "--size: each side must be 1 to 16384 pixels"},
      {"--headless --size 99999999999999999999x9", "--size: each side must be 1 to 16384 pixels"},
      {"--headless --size 405x720 --portrait", "give --size or --portrait, not both"},
      {"--screenshot shot.png", "--screenshot needs --frames N"},
      {"--frames 3 --screenshot ''", "--screenshot: the file name is empty"},
      {"--headless --frames 5 --frames 6", "--frames is given twice; give it once"},
      {"--headless --frames=5 --frames 6", "--frames is given twice; give it once"},
      {"--headless --headless --frames 5", "--headless is given twice; give it once"},
      {"validate --content /tmp --content /tmp", "--content is given twice; give it once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // A row that names its own data folder must not get a second one: a repeated option is itself
    // refused, and that message could take the place of the expected one.
    const bool ownDataDir = c.args.find("--data-dir") != std::string::npos;
    testing::GameRun r = testing::RunGameWith(c.args + (ownDataDir ? "" : data));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Counts newlines, so the one line has to be terminated, and a usage text or a second error
    // after it fails the row.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists(root / "data")) << "a refused start touches no saved game";
}

// The accepting side of the limits: a seed of 2^64 - 1 is the largest that fits and must run,
// where one more is refused. The subcommand rows put --content after validate and after bake's
// scene argument.
TEST(CommandLineRefusalTest, TheLargestSeedAndOptionsAfterASubcommandAreAccepted) {
  FreshFolder root("accepted");
  const fs::path content = root / "content";
  // The subcommands work on this copy, which keeps the source tree's content out of their reach.
  // Without the recursive option the nested folders, the levels among them, would not be copied.
  fs::copy(fs::path(SKYREND_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  struct Case {
    std::string args;
    const char* says;
  };
  // Each game run has a data folder of its own, so no row starts from what an earlier one saved.
  const Case cases[] = {
      {"--headless --frames 2 --seed 18446744073709551615 --data-dir " + (root / "data").string(),
       "ran 2 frames"},
      {"--headless --frames 2 --quality low --data-dir " + (root / "data-low").string(), "ran 2 frames"},
      {"--headless --frames 2 --quality auto --data-dir " + (root / "data-auto").string(), "ran 2 frames"},
      {"validate --content " + content.string(), ""},
      {"bake " + (content / "scenes/levels/Level01.scene.json").string() + " --content " + content.string(),
       "baked 1 scene(s), 0 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing::GameRun r = testing::RunGameWith(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// Here the options are valid and the failure comes from the run's own work, so the exit code is 1,
// not the 2 of a refused command line.
TEST(CommandLineRefusalTest, AStateDumpThatCannotBeWrittenExitsOneNamingTheFile) {
  FreshFolder root("dump");
  // The parent folder is never created, so opening the file for writing fails whatever rights the
  // test runs with.
  const std::string dump = (root / "no-such-folder/state.json").string();
  testing::GameRun r = testing::RunGameWith("--headless --frames 2 --data-dir " + (root / "data").string() +
                                            " --dump-state " + dump);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the state dump"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(dump), std::string::npos) << r.output;
}

// Breaks the first level in a private copy of the content and expects the run to fail with exit
// code 1 instead of counting its frames to the end with nothing to play.
TEST(CommandLineRefusalTest, AHeadlessRunWithoutALevelToPlayExitsOneSayingSo) {
  FreshFolder root("no-level");
  const fs::path content = root / "content";
  fs::copy(fs::path(SKYREND_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  // Truncation replaces the whole scene with text that is not valid JSON; the file still exists,
  // so this is a level that fails to parse, not one that is absent.
  std::ofstream(content / "scenes/levels/Level01.scene.json", std::ios::trunc) << "{ not a scene";
  // The data folder is new, so no saved progress can point the start at another level.
  testing::GameRun r = testing::RunGameWith("--headless --frames 240 --content " + content.string() +
                                            " --data-dir " + (root / "data").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("no level could be loaded"), std::string::npos) << r.output;
  // The broken file must be named as well, so that whoever reads the output knows which scene to
  // mend.
  EXPECT_NE(r.output.find("Level01.scene.json"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace skyrend
