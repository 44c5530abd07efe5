// Content that asks for what no game could hold, or for values that make no sense, is named by validate
// (and refused by loading) instead of failing in the game; a folder with no content is no pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameProcess.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first component of `type` anywhere under `node`.
json* FindComponent(json& node, const std::string& type) {
  // Searches depth first and tests a node before its children, so an outer match wins over one
  // nested inside it. The pointer leads into the caller's document: writing through it changes
  // that document, and it holds only until the containers around it change.
  if (node.is_object()) {
    // An entry of the right type but without fields is passed over and the search goes on, because
    // the callers index straight into fields.
    if (node.value("type", "") == type && node.contains("fields")) return &node;
    for (auto& [key, value] : node.items())
      if (json* found = FindComponent(value, type)) return found;
  } else if (node.is_array()) {
    for (json& value : node)
      if (json* found = FindComponent(value, type)) return found;
  }
  return nullptr;
}

void Edit(const fs::path& file, const std::function<void(json&)>& change) {
  // The file is read completely before the output stream truncates it. That stream is a temporary,
  // so it is flushed and closed by the end of its statement, before the game runs on the folder.
  json doc = json::parse(testing::ReadWholeFile(file));
  change(doc);
  std::ofstream(file, std::ios::trunc) << doc.dump(2);
}

TEST(ValidateBoundsTest, EachPlantedFaultIsNamedWithItsFileAndPlace) {
  testing::FreshFolder root("validate-bounds");
  const fs::path content = root / "content";
  // The expected text is matched as a substring: some entries spell out file and JSON path, others
  // only the tail of the message.
  struct Case {
    const char* file;
    std::function<void(json&)> plant;
    const char* says;
  };
  const Case cases[] = {
      {"scenes/levels/Level01.scene.json",
       [](json& d) { (*FindComponent(d, "Level"))["fields"]["_pooledResources"] = 2000000000; },
       "scenes/levels/Level01.scene.json: $.objects[0].components[0].fields._pooledResources: 2000000000 is "
       "more than a pool may keep"},
      {"scenes/levels/Level01.scene.json",
       [](json& d) {
         json& enemies = (*FindComponent(d, "Level"))["fields"]["_enemies"];
         // Copied by value, since push_back may move the array's elements. The loop stops at
         // 100001 entries, the first size past its limit and the count the message names.
         const json first = enemies[0];
         while (enemies.size() <= 100000) enemies.push_back(first);
       },
       "_enemies: a list of 100001 entries is more than content may hold"},
      {"templates/ui/WalletCounter.template.json",
       [](json& d) { (*FindComponent(d, "Wallet"))["fields"]["_maxSpawnedCoins"] = 2000000000; },
       "_maxSpawnedCoins: 2000000000 is more than a pool may keep"},
      {"assets/HelicopterModifiers.asset.json",
       [](json& d) { d["fields"]["_healthValues"][1]["Value"] = -1; },
       "_healthValues[1].Value: a health step must not be below 0"},
      {"assets/HelicopterModifiers.asset.json",
       [](json& d) { d["fields"]["_damageValues"][0]["Value"] = -0.5; },
       "_damageValues[0].Value: a damage step must not be below 0"},
      {"assets/HelicopterModifiers.asset.json",
       [](json& d) { d["fields"]["_cargoValues"][4]["Value"] = 16000; },
       "_cargoValues[4].Value: a cargo step adds 0 to 1000 boxes"},
      {"assets/monsters/Walker.asset.json", [](json& d) { d["fields"]["HP"] = -3; },
       "assets/monsters/Walker.asset.json: $.fields.HP: a monster's health must not be below 0"},
      {"scenes/levels/Level01.scene.json",
       [](json& d) {
         d["objects"].push_back(
             {{"name", "Flat"},
              {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {0, 0, 0}}}}}}}});
       },
       "a box of size 0 touches nothing"},
      {"scenes/levels/Level01.scene.json",
       [](json& d) {
         d["objects"].push_back(
             {{"name", "Huge"},
              {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 1e9}}}}}}});
       },
       "radius: is larger than any arena"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Every case starts from a fresh copy, so one fault cannot show up in the next: four cases
    // spoil Level01. The removal comes first because a recursive copy without an overwrite option
    // fails on existing files.
    fs::remove_all(content);
    fs::copy(fs::path(SKYREND_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    Edit(content / c.file, c.plant);
    const testing::GameRun r = testing::RunGameWith("validate " + content.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output.substr(0, 4000);
  }
}

TEST(ValidateBoundsTest, AFolderWithoutContentIsNoPass) {
  testing::FreshFolder root("validate-empty");
  // The folder exists and holds a subfolder and a text file, so the refusal must come from finding
  // no content, not from a bad path.
  fs::create_directories(root / "empty/deeper");
  std::ofstream(root / "empty/notes.txt") << "nothing to see";
  const testing::GameRun r = testing::RunGameWith("validate " + (root / "empty").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("no content files under " + (root / "empty").string()), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace skyrend
