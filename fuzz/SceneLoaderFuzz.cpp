// Feeds arbitrary bytes to the content loader as a scene, a template and a data asset file placed in a
// content folder (SKYREND_FUZZ_CONTENT, default "content"), builds what loads, runs a frame and tears it down
// again. Any crash, hang, leak or undefined behaviour is a finding; problems in the input are the expected
// outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/platform/content/ProbeTypes.h"
#include "app/AllTypes.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/engine/EngineSystems.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skyrend;
  Log::SetStderrEnabled(false);
  const char* root = std::getenv("SKYREND_FUZZ_CONTENT");
  TypeRegistry types;
  RegisterAllTypes(types);
  testing::RegisterProbeTypes(types);

  World world;
  InstallEngineSystems(world);
  Content content(world, types, root ? root : "content");
  const std::string text(reinterpret_cast<const char*>(data), size);
  content.Files().SetInMemory("fuzz/Input.scene.json", text);
  content.Files().SetInMemory("fuzz/Input.template.json", text);
  content.Files().SetInMemory("fuzz/Input.asset.json", text);

  auto op = content.Scenes().LoadSceneNow("fuzz/Input.scene.json");
  if (Scene* scene = op.GetScene()) {
    world.Frame(1 / 60.0f);
    world.UnloadSceneNow(*scene);
  }
  ContentProblems problems;
  if (auto t = content.Assets().LoadTemplate("fuzz/Input.template.json", problems)) {
    SceneObject& made = world.Instantiate(*t);
    world.DestroyNow(made);
  }
  content.Assets().LoadAsset("fuzz/Input.asset.json", problems);
  return 0;
}
