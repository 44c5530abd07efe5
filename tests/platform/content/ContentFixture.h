#pragma once
// A world with a content folder held in memory and the probe types registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineWorld.h"
#include "ProbeTypes.h"
#include "platform/content/Content.h"
#include "platform/engine/EngineTypes.h"

namespace skyrend::testing {

class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture() {
    RegisterEngineTypes(types);
    RegisterProbeTypes(types);
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-test-content");
  }

  void File(std::string path, std::string text) {
    content->Files().SetInMemory(std::move(path), std::move(text));
  }
  SceneLoader& Scenes() { return content->Scenes(); }
  AssetCache& Assets() { return content->Assets(); }

  // Loads at once and fails the test with the problems if it did not load.
  Scene& LoadNow(const std::string& path) {
    auto op = Scenes().LoadSceneNow(path);
    if (!op.GetScene()) {
      ADD_FAILURE() << "scene did not load:\n" << Lines(op.Problems());
      throw std::runtime_error("scene did not load");
    }
    return *op.GetScene();
  }
  static std::string Lines(const ContentProblems& p) {
    std::string out;
    for (auto& item : p.Items()) out += item.ToString() + "\n";
    return out;
  }

  TypeRegistry types;
  EngineWorld world;
  std::unique_ptr<Content> content;  // goes before the world
};

}  // namespace skyrend::testing
