// What the arena's scenery costs per frame: the first level with its monsters, once with 100 people, 30
// traps (barrels, slowing patches, spike beds) and 50 props made from the shipped templates, once without
// them, both stepped in the same run at 1/60 s. world_us is the difference per frame; allocs_per_frame is
// counted over a window of the full world: people idle, walk about and pause, the added traps and props
// wait, and the level's own monsters go on as in play (one of them dies on the level's own slowing patch in
// it; deaths_in_window and attacking_frames_in_window say what the window held).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/monsters/MonsterWorld.h"
#include "AllocCounter.h"
#include "BenchSetup.h"
#include "monsters/Monster.h"
#include "platform/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/SceneNavigation.h"
#include "world/People.h"

namespace {

using namespace skyrend;
using nlohmann::json;
using testing::MonsterWorld;

constexpr int kWarmUpFrames = 600;
constexpr int kSteadyFrames = 600;

json Piece(const std::string& kind, const std::string& name, const glm::vec3& at,
           json overrides = json::object()) {
  json o = {{"template", "templates/world/" + kind + ".template.json"},
            {"name", name},
            {"transform", {{"position", MonsterWorld::Vec(at)}}}};
  if (!overrides.empty()) o["overrides"] = std::move(overrides);
  return o;
}

// The people spread over the open middle of the arena, the traps in two rows south of the patrols, the
// props along the east and west walls: nothing sets a trap off or knocks a prop over in the window.
json Scenery(bool withScenery) {
  json objects = json::array();
  if (!withScenery) return MonsterWorld::SceneOf(objects);
  for (int i = 0; i < 100; ++i) {
    const float x = -40.0f + 8.0f * static_cast<float>(i % 10);
    const float z = -40.0f + 8.0f * static_cast<float>(i / 10);
    objects.push_back(Piece("Person", "Person" + std::to_string(i), {x + 1.5f, 0, z + 1.5f}));
  }
  const char* traps[] = {"Barrel", "SlowDown", "Spikes"};
  for (int i = 0; i < 30; ++i) {
    const float x = -45.0f + 6.0f * static_cast<float>(i % 10);
    const float z = i < 10 ? -20.0f : (i < 20 ? -26.0f : -32.0f);
    const std::string kind = traps[i / 10];
    objects.push_back(Piece(kind, kind + std::to_string(i), {x, kind == "Barrel" ? 0.6f : 0.0f, z}));
  }
  for (int i = 0; i < 50; ++i) {
    const float x = i < 25 ? -54.0f : 54.0f;
    const float z = -48.0f + 4.0f * static_cast<float>(i % 25);
    objects.push_back(Piece("Crate", "Crate" + std::to_string(i), {x, 0.45f, z}));
  }
  return MonsterWorld::SceneOf(objects);
}

std::unique_ptr<MonsterWorld> MakeWorld(bool withScenery) {
  auto w = std::make_unique<MonsterWorld>(7, bench::BenchContentDir());
  // The level's bake, loaded with it as the game does, serves the added pieces too: the people walk on it.
  SceneNavigation::Install(*w->content);
  w->LoadFile("scenes/levels/Level01.scene.json");
  w->Load(Scenery(withScenery), "scenes/bench/Scenery.scene.json");
  w->Frames(kWarmUpFrames);
  return w;
}

void BM_ArenaWorld(benchmark::State& state) {
  LogCapture quiet;
  std::unique_ptr<MonsterWorld> full, baseline;
  try {
    full = MakeWorld(true);
    baseline = MakeWorld(false);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  int onMesh = 0;
  for (people::People* p : full->world->FindObjectsOfType<people::People>())
    if (p->Owner().GetComponent<NavMeshAgent>()->IsOnNavMesh()) ++onMesh;

  std::int64_t frames = 0;
  double fullSeconds = 0, baseSeconds = 0;
  for (auto _ : state) {
    // Interleaved, so both see the same machine load.
    auto t0 = std::chrono::steady_clock::now();
    full->world->Frame(MonsterWorld::FrameTime);
    auto t1 = std::chrono::steady_clock::now();
    baseline->world->Frame(MonsterWorld::FrameTime);
    auto t2 = std::chrono::steady_clock::now();
    fullSeconds += std::chrono::duration<double>(t1 - t0).count();
    baseSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++frames;
  }
  // What the window holds besides the scenery's own life: the level's monsters' deaths and the frames in
  // which one of them is attacking.
  int deaths = 0, attackingFrames = 0;
  const std::vector<Monster*> monsters = full->world->FindObjectsOfType<Monster>(true);
  for (Monster* m : monsters)
    m->Died.Subscribe(static_cast<const void*>(&deaths), [&deaths](Monster&, DamageSource) { ++deaths; });
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < kSteadyFrames; ++i) {
    full->world->Frame(MonsterWorld::FrameTime);
    for (Monster* m : monsters)
      if (m->Attacking()) {
        ++attackingFrames;
        break;
      }
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  for (Monster* m : monsters) m->Died.Unsubscribe(static_cast<const void*>(&deaths));

  state.counters["world_us"] = (fullSeconds - baseSeconds) / static_cast<double>(frames) * 1e6;
  state.counters["baseline_us"] = baseSeconds / static_cast<double>(frames) * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kSteadyFrames;
  state.counters["people_on_mesh"] = onMesh;
  state.counters["deaths_in_window"] = deaths;
  state.counters["attacking_frames_in_window"] = attackingFrames;
}
BENCHMARK(BM_ArenaWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
