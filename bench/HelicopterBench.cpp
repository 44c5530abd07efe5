// What the helicopter costs per frame: its cast, target choice, framing group, firing, the missiles in
// flight, healing, flight and status bar, hovering over 200 walkers and 100 boxes. Two worlds are stepped in
// the same run at 1/60 s, the same arena with and without the helicopter; helicopter_us is the difference
// per frame (bench/PairedFrameCost.h says how it is taken). The walkers cannot die (the missiles keep coming)
// and the hold is full (the boxes stay), so after the warm-up every frame is like the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "../tests/monsters/MonsterWorld.h"
#include "AllocCounter.h"
#include "BenchSetup.h"
#include "PairedFrameCost.h"
#include "core/Constants.h"
#include "helicopter/Helicopter.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

using namespace skyrend;
using nlohmann::json;
using testing::MonsterWorld;

constexpr int kWarmUpFrames = 600;
constexpr int kMonsters = 200;
constexpr int kBoxes = 100;

json Arena(bool withHelicopter) {
  json objects = json::array();
  objects.push_back(MonsterWorld::Ground());
  if (withHelicopter) {
    objects.push_back({{"template", "templates/helicopter/Helicopter.template.json"},
                       {"id", "heli"},
                       {"name", "Helicopter"},
                       {"transform", {{"position", {0, 6, 0}}}}});
    objects.push_back({{"name", "Hud"},
                       {"components", {{{"type", "Canvas"}}}},
                       {"children",
                        {{{"template", "templates/helicopter/HelicopterHealthBar.template.json"},
                          {"overrides", {{"HelicopterHealthBar", {{"fields", {{"_player", "#heli"}}}}}}}}}}});
  }
  objects.push_back({{"name", "Camera"},
                     {"transform", {{"position", {0, 20, -14}}, {"rotation", {55, 0, 0}}}},
                     {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}});
  // Walkers 1.5 apart round the point below the helicopter, each standing on its own post; they never
  // reach for the helicopter, so its health stays what it is.
  const int side = 15;
  for (int i = 0; i < kMonsters; ++i) {
    const std::string name = "Walker" + std::to_string(i);
    const float x = -10.5f + 1.5f * static_cast<float>(i % side);
    const float z = -10.5f + 1.5f * static_cast<float>(i / side);
    objects.push_back(MonsterWorld::Waypoint(name + "Post", {x, 0, z}));
    json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#" + name + "Post"}}}}}},
                      {"Monster", {{"fields", {{"_maxHP", 1e9}}}}}};
    objects.push_back(MonsterWorld::Place("Walker", name, {x, 0, z}, 0, "", overrides));
  }
  for (int i = 0; i < kBoxes; ++i)
    objects.push_back(
        {{"template", "templates/pickups/Resource.template.json"},
         {"name", "Box" + std::to_string(i)},
         {"transform",
          {{"position",
            {-3.6f + 0.8f * static_cast<float>(i % 10), 0, -3.6f + 0.8f * static_cast<float>(i / 10)}}}}});
  return MonsterWorld::SceneOf(objects);
}

std::unique_ptr<MonsterWorld> MakeArena(bool withHelicopter) {
  auto w = std::make_unique<MonsterWorld>(7, bench::BenchContentDir());
  // A full hold: the boxes below stay where they lie.
  w->prefs->SetInt(Constants::CargoKey, 5);
  w->Load(Arena(withHelicopter));
  w->Frames(kWarmUpFrames);
  return w;
}

void BM_HelicopterFrame(benchmark::State& state) {
  LogCapture quiet;
  std::unique_ptr<MonsterWorld> full, baseline;
  try {
    full = MakeArena(true);
    baseline = MakeArena(false);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  for (auto _ : state) {
    full->world->Frame(MonsterWorld::FrameTime);
    ++frames;
  }
  const double fullPerFrame =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(frames);
  const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  const bench::PairedFrameCost cost =
      bench::MeasurePairedFrames([&] { full->world->Frame(MonsterWorld::FrameTime); },
                                 [&] { baseline->world->Frame(MonsterWorld::FrameTime); });
  state.counters["helicopter_us"] = cost.ShareMicroseconds();
  state.counters["baseline_us"] = cost.baselineSeconds * 1e6;
  state.counters["full_wall_us"] = fullPerFrame * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HelicopterFrame)->Unit(benchmark::kMicrosecond);

// The largest piece of that share on its own: the helicopter's targeting cast, as it makes it once a frame,
// into the same arena after the warm-up. For a steady figure on a busy machine, count its instructions:
// valgrind --tool=callgrind --toggle-collect='skyrend::PhysicsSystem::SphereCastNonAlloc*'.
void BM_HelicopterTargetingCast(benchmark::State& state) {
  LogCapture quiet;
  std::unique_ptr<MonsterWorld> arena;
  try {
    arena = MakeArena(true);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const Helicopter& helicopter = arena->Get<Helicopter>("Helicopter");
  PhysicsSystem& physics = arena->world->System<PhysicsSystem>();
  const LayerBits mask = physics.Physics().LayerMaskFromNames({"Monster", "Pickup"});
  const glm::vec3 p = helicopter.Owner().Position();
  const glm::vec3 origin = p + glm::vec3(0, 0, 0.5f * helicopter.CurrentHeight());
  std::array<RaycastHit, 64> hits;
  int count = 0;
  for (auto _ : state) {
    count = physics.SphereCastNonAlloc(origin, helicopter.Radius(), glm::vec3(0, -1, 0), 1000.0f, hits, mask);
    benchmark::DoNotOptimize(count);
  }
  state.counters["hits"] = count;
}
BENCHMARK(BM_HelicopterTargetingCast)->Unit(benchmark::kMicrosecond);

}  // namespace
