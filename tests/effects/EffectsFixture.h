#pragma once
// A world with every game type registered, a content folder held in memory, a seeded random source and the
// game's statics fresh, so effects can be placed from scene text as a level places them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineWorld.h"
#include "app/AllTypes.h"
#include "core/GameStatics.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/random/Random.h"

namespace skyrend::testing {

class EffectsFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t Seed = 7;

  EffectsFixture() {
    GameStatics::Reset();
    RegisterAllTypes(types);
    world.SetService<Random>(&random);
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-test-content");
  }
  ~EffectsFixture() override {
    content.reset();
    GameStatics::Reset();
  }

  // Loads a scene of these objects (JSON text of the objects list) and fails the test if it does not load.
  void Place(const std::string& objects) {
    const std::string path = "scenes/Test" + std::to_string(++_scenes) + ".scene.json";
    content->Files().SetInMemory(path, R"({"objects": [)" + objects + "]}");
    auto op = content->Scenes().LoadSceneNow(path);
    if (!op.GetScene()) {
      std::string lines;
      for (auto& item : op.Problems().Items()) lines += item.ToString() + "\n";
      FAIL() << "scene did not load:\n" << lines;
    }
  }
  void File(const std::string& path, const std::string& text) { content->Files().SetInMemory(path, text); }
  SceneObject& Object(const std::string& name) {
    SceneObject* o = world.FindObjectByName(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  TypeRegistry types;
  Random random{Seed};
  EngineWorld world;
  std::unique_ptr<Content> content;

 private:
  int _scenes = 0;
};

}  // namespace skyrend::testing
