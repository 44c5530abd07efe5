// What the monsters cost per frame: the arena of the first level with a hovering helicopter (the test
// stand-in until the real one lands), once with N monsters of every kind made from the shipped templates,
// once without them, both stepped in the same run at 1/60 s. monsters_us is the difference per frame
// (bench/PairedFrameCost.h says how it is taken).
// allocs_per_frame is counted over a steady window once the helicopter has flown beyond every monster's
// reach (patrols, circles, vision cones and animation go on, no attack starts or ends); the frames of the
// timed loop, where attacks instantiate rocks and missiles, give allocs_per_attacking_frame. Monsters still
// die in the steady window (the boss's whirlwind, the level's spikes): allocs_per_death is the window's
// allocations over the deaths in it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "../tests/monsters/MonsterWorld.h"
#include "AllocCounter.h"
#include "BenchSetup.h"
#include "PairedFrameCost.h"
#include "monsters/Monster.h"
#include "platform/Log.h"

namespace {

using namespace skyrend;
using nlohmann::json;
using testing::MonsterWorld;

constexpr int kWarmUpFrames = 600;
// Longer than an attack, a held rock's drop and a thrown rock's lifetime (4 s).
constexpr int kSettleFrames = 360;
constexpr int kSteadyFrames = 600;

// N monsters spread evenly over the arena (so the share near the helicopter stays the same): walkers and
// throwers patrol a short loop of two waypoints, the boss stands, boats circle; the helicopter hovers over
// the middle, so the monsters there attack it.
json Arena(int n, bool withMonsters) {
  json objects = json::array();
  json helicopter = MonsterWorld::Helicopter({0, 6, 0}, 6);
  helicopter["name"] = "HoveringHelicopter";  // the level has a helicopter object of its own
  objects.push_back(helicopter);
  if (!withMonsters) return MonsterWorld::SceneOf(objects);
  const char* kinds[] = {"Walker", "Walker", "Thrower", "Walker", "Boat", "Walker", "Thrower", "Boss"};
  int side = 1;
  while (side * side < n) ++side;
  for (int i = 0; i < n; ++i) {
    const std::string kind = kinds[i % 8];
    const std::string name = kind + std::to_string(i);
    const float x = -48.0f + 96.0f * static_cast<float>(i % side) / static_cast<float>(side - 1);
    const float z = -48.0f + 96.0f * static_cast<float>(i / side) / static_cast<float>(side - 1);
    json overrides = json::object();
    if (kind == "Walker" || kind == "Thrower") {
      objects.push_back(MonsterWorld::Waypoint(name + "a", {x - 4, 0, z}));
      objects.push_back(MonsterWorld::Waypoint(name + "b", {x + 4, 0, z}));
      overrides["EnemyAI"]["fields"]["_waypoints"] = {"#" + name + "a", "#" + name + "b"};
    }
    objects.push_back(
        MonsterWorld::Place(kind, name, {x, 0, z}, static_cast<float>(i * 37 % 360), "#heli", overrides));
  }
  return MonsterWorld::SceneOf(objects);
}

std::unique_ptr<MonsterWorld> MakeArena(int n, bool withMonsters) {
  auto w = std::make_unique<MonsterWorld>(7, bench::BenchContentDir());
  w->LoadFile("scenes/levels/Level01.scene.json");
  w->Load(Arena(n, withMonsters));
  w->Frames(kWarmUpFrames);
  return w;
}

void BM_MonsterArena(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LogCapture quiet;  // the first level's own monsters have no helicopter to look for and say so
  std::unique_ptr<MonsterWorld> full, baseline;
  try {
    full = MakeArena(n, true);
    baseline = MakeArena(n, false);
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
  const std::uint64_t attackingAllocations = bench::AllocationCount() - allocationsBefore;
  const bench::PairedFrameCost cost =
      bench::MeasurePairedFrames([&] { full->world->Frame(MonsterWorld::FrameTime); },
                                 [&] { baseline->world->Frame(MonsterWorld::FrameTime); });

  // The steady state: the helicopter flies off beyond every monster's reach, the attacks under way end and
  // the last thrown rocks expire; then the monsters only patrol, circle, look and animate. The level's own
  // helicopter, parked where the level starts it, goes too: its monsters would fight it there.
  full->Object("HoveringHelicopter").SetPosition({400, 6, 400});
  full->Object("Helicopter").SetPosition({-400, 6, -400});
  int deaths = 0;
  for (Monster* m : full->world->FindObjectsOfType<Monster>(true))
    m->Died.Subscribe(static_cast<const void*>(&deaths), [&deaths](Monster&, DamageSource) { ++deaths; });
  full->Frames(kSettleFrames);
  deaths = 0;
  const std::uint64_t steadyBefore = bench::AllocationCount();
  full->Frames(kSteadyFrames);
  const std::uint64_t steadyAllocations = bench::AllocationCount() - steadyBefore;

  state.counters["monsters_us"] = cost.ShareMicroseconds();
  state.counters["baseline_us"] = cost.baselineSeconds * 1e6;
  state.counters["full_wall_us"] = fullPerFrame * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / kSteadyFrames;
  state.counters["allocs_per_death"] =
      deaths > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(deaths) : 0.0;
  state.counters["allocs_per_attacking_frame"] =
      static_cast<double>(attackingAllocations) / static_cast<double>(frames);
}
BENCHMARK(BM_MonsterArena)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
