// What `validate` must report in a content folder that someone tried to break, each fault on its own line
// while every other file is still checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using testing::FreshFolder;

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// text is flushed and closed when the function returns.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plants the faults in a copy of the shipped content and compares the complete output, so a
// missing report and an extra one both fail.
TEST(ValidateStrayContentTest, EachPlantedFaultIsOneLineAndTheRestIsStillChecked) {
  FreshFolder root("stray-content");
  const fs::path content = root / "content";
  fs::copy(fs::path(SKYREND_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  // This folder lies beside the content folder, so links to it resolve to real files and are
  // faulty only because they lead out.
  const fs::path outside = root / "outside";
  Write(outside / "Level.scene.json", R"({"objects": []})");
  Write(outside / "secret.txt", "not content\n");

  std::string walker;
  {
    std::ifstream in(content / "assets/monsters/Walker.asset.json");
    walker.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string hp = "\"HP\": 3,";
  // If the shipped asset no longer holds this text, the test stops here; otherwise replace would
  // be called with npos and throw.
  ASSERT_NE(walker.find(hp), std::string::npos);
  // The result is still well-formed JSON text, but HP appears twice with different values, which
  // many parsers accept by silently keeping one.
  walker.replace(walker.find(hp), hp.size(), "\"HP\": 3, \"HP\": 1000000,");
  Write(content / "assets/monsters/Twice.asset.json", walker);
  // The largest double is about 1.8e308, so -1e400 here and 1e309 in the template below cannot be
  // represented.
  Write(content / "scenes/levels/Huge.scene.json",
        R"({"objects": [{"transform": {"position": [0, -1e400, 0]}}]})");
  Write(content / "templates/Huge.template.json", R"({"name": "T", "fields": 1e309})");
  Write(content / "scenes/levels/Broken.scene.json",
        R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})");
  fs::create_symlink(outside / "Level.scene.json", content / "scenes/Outside.scene.json");
  fs::create_symlink(outside / "secret.txt", content / "notes.txt");
  // A link to a folder gives one line for the link itself; the two files behind it are not listed.
  fs::create_symlink(outside, content / "assets/elsewhere");
  fs::create_directories(content / "templates/Folder.template.json");
  // Opening a named pipe for reading normally blocks until a writer appears, so validate has to
  // tell from the file type that it must not read it; otherwise the run would hang.
  ASSERT_EQ(mkfifo((content / "assets/Pipe.asset.json").c_str(), 0600), 0);

  testing::GameRun run = testing::RunGameWith("validate " + content.string());
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> expected = {
      "assets/Pipe.asset.json: $: a special file, not a data asset file",
      "assets/elsewhere: $: path 'assets/elsewhere' leaves the content folder",
      "assets/monsters/Twice.asset.json: $.fields.HP: the key \"HP\" is given twice in this object (which "
      "value "
      "is meant?)",
      "notes.txt: $: path 'notes.txt' leaves the content folder",
      "scenes/Outside.scene.json: $: path 'scenes/Outside.scene.json' leaves the content folder",
      "scenes/levels/Broken.scene.json: $.objects[0].components[0].type: unknown component type 'Nope'",
      "scenes/levels/Huge.scene.json: $.objects[0].transform.position[1]: number out of range",
      "templates/Folder.template.json: $: a directory, not a template file",
      "templates/Huge.template.json: $.fields: number out of range",
  };
  std::vector<std::string> lines = LinesOf(run.output);
  // Sorting makes the check independent of the order of the reports. The expected list is in byte
  // order, where capitals come before small letters: "assets/Pipe" precedes "assets/elsewhere".
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, expected) << run.output;
}

}  // namespace
}  // namespace skyrend
