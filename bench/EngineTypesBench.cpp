// What the engine components cost when they come from content: making one monster-like copy of a template
// with a primitive mesh, a material, a collider and body, a navigation agent and an animator, and letting it
// go again. Meshes, collision meshes and materials are built once when the template is read, not per copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <memory>

#include "AllocCounter.h"
#include "BenchSetup.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

using namespace skyrend;

constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Speed", "type": "Float"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Walk", "clip": {"name": "Stride", "length": 1, "loop": true, "curves": [
      {"path": "Body", "position": {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}}]},
     "transitions": [{"destinationState": "Idle", "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.1}]}]},
    {"name": "Idle"}]}]}})";

constexpr const char* kTemplate = R"({"name": "Walker", "components": [
  {"type": "Rigidbody", "fields": {"isKinematic": true, "constraints": ["FreezeRotation"]}},
  {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2}},
  {"type": "NavMeshAgent", "fields": {"speed": 4, "areaMask": [0]}},
  {"type": "Animator", "fields": {"controller": "assets/Walker.asset.json"}}],
  "children": [{"name": "Body", "components": [
    {"type": "MeshFilter", "fields": {"mesh": {"primitive": "sphere", "size": [1, 0, 0]}}},
    {"type": "MeshRenderer", "fields": {"material": "assets/Skin.asset.json"}},
    {"type": "MeshCollider", "fields": {"mesh": {"primitive": "sphere"}, "convex": true}}]}]})";

void BM_InstantiateEngineTemplate(benchmark::State& state) {
  TypeRegistry types;
  bench::RegisterBenchTypes(types);
  World world;
  bench::InstallBenchSystems(world);
  std::unique_ptr<Content> content;
  std::shared_ptr<const ContentTemplate> walker;
  try {
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-bench-content");
    content->Files().SetInMemory("assets/Walker.asset.json", kController);
    content->Files().SetInMemory(
        "assets/Skin.asset.json",
        R"({"type": "Material", "fields": {"_colors": [{"name": "_Color", "value": "#80ff80"}]}})");
    content->Files().SetInMemory("templates/Walker.template.json", kTemplate);
    ContentProblems problems;
    walker = content->Assets().LoadTemplate("templates/Walker.template.json", problems);
    if (walker) world.DestroyNow(world.Instantiate(*walker));  // the systems are made on first use
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (!walker) {
    state.SkipWithError("the template did not load");
    return;
  }
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    SceneObject& copy = world.Instantiate(*walker);
    benchmark::DoNotOptimize(&copy);
    world.DestroyNow(copy);
  }
  state.counters["allocs/copy"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InstantiateEngineTemplate);

}  // namespace
