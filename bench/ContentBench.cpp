// Loading the largest shipped scene from a cold start, and instantiating monster templates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "BenchSetup.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

using namespace skyrend;

// A fresh world and cache each time: the scene file, its templates and every data asset in the folder are
// read from disk, parsed, checked, built and woken.
void BM_LoadLargestSceneCold(benchmark::State& state) {
  // The log is silenced so that writing to the terminal does not enter the timing. The catch below
  // lets a load failure still reach the line that turns it on again.
  Log::SetStderrEnabled(false);
  TypeRegistry types;
  bench::RegisterBenchTypes(types);
  const std::string contentDir = bench::BenchContentDir();
  const std::string scene = "scenes/levels/Level01.scene.json";
  int objects = 0;
  try {
    for (auto _ : state) {
      auto world = std::make_unique<World>();
      bench::InstallBenchSystems(*world);
      auto content = std::make_unique<Content>(*world, types, contentDir);
      ContentProblems problems;
      // Every asset file in the folder is loaded, whether or not the scene refers to it.
      // `problems` gathers over the whole pass and is checked once after the scene load.
      for (const std::string& path : content->Files().ListFiles())
        if (ContentFiles::KindOf(path) == ContentKind::Asset) content->Assets().LoadAsset(path, problems);
      auto op = content->Scenes().LoadSceneNow(scene);
      if (!op.GetScene() || !problems.Empty()) {
        state.SkipWithError(("the content in " + contentDir + " did not load").c_str());
        // SkipWithError does not leave the loop by itself, so the break is needed.
        break;
      }
      // The count has to be read before the world is released below.
      objects = world->ObjectCount();
      state.PauseTiming();
      // Content was built on a reference to the world, so it goes first. Tearing both down is done
      // with the clock paused, leaving the load alone in the figure.
      content.reset();
      world.reset();
      state.ResumeTiming();
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  state.counters["objects"] = objects;
  Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadLargestSceneCold)->Unit(benchmark::kMillisecond);

// Measures copies of one template, timing just the Instantiate call. It reports its own time for
// each iteration, so a benchmark that calls it must be registered with UseManualTime.
void InstantiateLoop(benchmark::State& state, const std::string& templatePath,
                     const std::function<void(Content&)>& prepare) {
  TypeRegistry types;
  bench::RegisterBenchTypes(types);
  World world;
  bench::InstallBenchSystems(world);
  std::unique_ptr<Content> content;
  ContentProblems problems;
  std::shared_ptr<const ContentTemplate> t;
  try {
    content = std::make_unique<Content>(world, types, bench::BenchContentDir());
    // This runs once the content exists and before the template is read, so a caller can put the
    // template's file in memory first. An empty function skips it.
    if (prepare) prepare(*content);
    t = content->Assets().LoadTemplate(templatePath, problems);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  // A template that cannot be loaded may come back as null without an exception, so both outcomes
  // end the run with an error.
  if (!t) {
    state.SkipWithError((templatePath + " did not load").c_str());
    return;
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // The allocation count is read outside the two clock readings, so reading it is not timed.
    // Both spans close before DestroyNow, so neither includes taking the copy down.
    const auto before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    SceneObject& made = world.Instantiate(*t, glm::vec3(1, 0, 2), glm::quat(1, 0, 0, 0));
    const auto end = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // Destroying the copy at once keeps the world the same size, so later iterations do not run in
    // an ever fuller world.
    world.DestroyNow(made);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_InstantiateMonsterTemplate(benchmark::State& state) {
  static const char* kinds[] = {"Walker", "Thrower", "Boat", "Boss"};
  // The argument is an index into `kinds`: 2 gives Boat and loads
  // templates/monsters/Boat.template.json. The index is unchecked, so the range registered below
  // must match the array.
  const std::string kind = kinds[state.range(0)];
  state.SetLabel(kind);
  InstantiateLoop(state, "templates/monsters/" + kind + ".template.json", nullptr);
}
// DenseRange includes both ends, so 0 to 3 runs all four kinds; a kind added to the array needs a
// higher end here.
BENCHMARK(BM_InstantiateMonsterTemplate)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a finished monster will weigh: the walker's body with a dozen components, lists and references between
// its parts resolved anew for every copy.
void BM_InstantiateMonsterWithComponents(benchmark::State& state) {
  // References are paths of object names from the root, with a component type after the colon
  // where one is named. Renaming a child means changing each path through it. The `_template`
  // field names a shipped template, so this benchmark still uses the content folder although the
  // monster itself is held in memory.
  const char* text = R"({"id": "root", "name": "Monster",
    "components": [
      {"type": "ProbeComponent", "fields": {"_count": 4, "_speed": 3.5, "_label": "Walker",
        "_target": "#root/Body/HandR:ProbeTarget", "_object": "#root/Body", "_probe": "#root",
        "_targets": ["#root/Body/HandL", "#root/Body/HandR"], "_mask": ["Helicopter"],
        "_steps": [{"price": 1, "target": "#root/Body/HandL"}, {"price": 2, "target": "#root/Body/HandR"}],
        "_template": "templates/monsters/Walker.template.json", "_numbers": [1, 2, 3, 4]}},
      {"type": "ProbeTarget"}, {"type": "ProbeComponent", "fields": {"_object": "#root/HealthBarAnchor"}}],
    "children": [
      {"name": "Body", "components": [{"type": "ProbeTarget"}], "children": [
        {"name": "Head", "components": [{"type": "ProbeComponent", "fields": {"_target": "#root"}}]},
        {"name": "HandL", "components": [{"type": "ProbeTarget"}, {"type": "OtherProbe"}]},
        {"name": "HandR", "components": [{"type": "ProbeTarget"}, {"type": "OtherProbe"}]}]},
      {"name": "LegL", "components": [{"type": "ProbeTarget"}]},
      {"name": "LegR", "components": [{"type": "ProbeTarget"}]},
      {"name": "HealthBarAnchor"},
      {"name": "ResourceDrop"}]})";
  // The path must be the same as the one given to SetInMemory, since it is the key under which the
  // text is found.
  InstantiateLoop(state, "bench/Monster.template.json",
                  [&](Content& c) { c.Files().SetInMemory("bench/Monster.template.json", text); });
}
BENCHMARK(BM_InstantiateMonsterWithComponents)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
