// What the monsters cost per frame: the arena of the first level with a hovering helicopter (the test
// stand-in), once with N monsters made from the shipped templates (walkers, throwers and boats: no bosses,
// whose whirlwinds would strike the others down, so that N stay alive), once without them, both stepped in
// the same run at 1/60 s. monsters_us is the difference per frame (bench/PairedFrameCost.h says how it is
// taken), monster_us the same per live monster; live_monsters counts the arena's living monsters once the
// timed frames are over.
// The frames of the timed loop, where the monsters near the helicopter attack it (rocks thrown, missiles
// fired, hits landed), give allocs_per_attacking_frame. Then a fight window: the helicopter still hovers
// and every kDeathEvery frames one more monster is struck down (its boxes dropped from the level's pool)
// and revived half that later; allocs_per_frame is the window's allocations per frame and
// allocs_per_death the allocations of the frames with a death, per death.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "../tests/monsters/MonsterWorld.h"
#include "AllocCounter.h"
#include "BenchSetup.h"
#include "PairedFrameCost.h"
#include "monsters/Monster.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "world/Barrel.h"
#include "world/SlowDown.h"
#include "world/Spikes.h"

namespace {

using namespace skyrend;
using nlohmann::json;
using testing::MonsterWorld;

constexpr int kWarmUpFrames = 600;
constexpr int kFightFrames = 600;
constexpr int kDeathEvery = 20;
// A patrol's half length and a little more: how far from a trap a monster is placed.
constexpr float kTrapClearance = 9.0f;

// N monsters spread evenly over the arena (so the share near the helicopter stays the same), on a grid
// that leaves out the cells near the level's own traps (barrels, slowing patches, spike beds) and
// monsters, which would strike them down: walkers and throwers patrol a short loop of two waypoints,
// boats circle; the helicopter hovers over the middle, so the monsters there attack it.
json Arena(int n, bool withMonsters, const std::vector<glm::vec3>& traps) {
  json objects = json::array();
  json helicopter = MonsterWorld::Helicopter({0, 6, 0}, 6);
  helicopter["name"] = "HoveringHelicopter";  // the level has a helicopter object of its own
  objects.push_back(helicopter);
  if (!withMonsters) return MonsterWorld::SceneOf(objects);
  const char* kinds[] = {"Walker", "Walker", "Thrower", "Walker", "Boat", "Walker", "Thrower", "Walker"};
  auto clear = [&](float x, float z) {
    for (const glm::vec3& t : traps)
      if (glm::distance(glm::vec2(x, z), glm::vec2(t.x, t.z)) < kTrapClearance) return false;
    return true;
  };
  std::vector<glm::vec2> cells;
  for (int side = 2; static_cast<int>(cells.size()) < n; ++side) {
    cells.clear();
    for (int i = 0; i < side * side; ++i) {
      const float x = -48.0f + 96.0f * static_cast<float>(i % side) / static_cast<float>(side - 1);
      const float z = -48.0f + 96.0f * static_cast<float>(i / side) / static_cast<float>(side - 1);
      if (clear(x, z)) cells.emplace_back(x, z);
    }
  }
  // Every cell's share of the grid, so that the N taken spread over all of it.
  for (int i = 0; i < n; ++i) {
    const glm::vec2 cell = cells[static_cast<size_t>(i) * cells.size() / static_cast<size_t>(n)];
    const float x = cell.x, z = cell.y;
    const std::string kind = kinds[i % 8];
    const std::string name = "Arena" + kind + std::to_string(i);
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

std::vector<glm::vec3> LevelTraps(MonsterWorld& w) {
  std::vector<glm::vec3> out;
  for (Barrel* t : w.world->FindObjectsOfType<Barrel>(true)) out.push_back(t->Owner().Position());
  for (SlowDown* t : w.world->FindObjectsOfType<SlowDown>(true)) out.push_back(t->Owner().Position());
  for (Spikes* t : w.world->FindObjectsOfType<Spikes>(true)) out.push_back(t->Owner().Position());
  // The level's own monsters too: its boss's whirlwind and its brute's long arms reach past their spot.
  for (Monster* m : w.world->FindObjectsOfType<Monster>(true)) out.push_back(m->Owner().Position());
  return out;
}

std::unique_ptr<MonsterWorld> MakeArena(int n, bool withMonsters) {
  auto w = std::make_unique<MonsterWorld>(7, bench::BenchContentDir());
  w->LoadFile("scenes/levels/Level01.scene.json");
  w->Load(Arena(n, withMonsters, LevelTraps(*w)));
  w->Frames(kWarmUpFrames);
  return w;
}

// The level's own monsters are left out: they stand at the level's places, not the arena's.
bool IsArenaMonster(const Monster& m) {
  return m.Owner().Name().rfind("Arena", 0) == 0;
}

std::vector<Monster*> LivingArenaMonsters(MonsterWorld& w) {
  std::vector<Monster*> out;
  for (Monster* m : w.world->FindObjectsOfType<Monster>())
    if (m->IsAlive() && IsArenaMonster(*m)) out.push_back(m);
  return out;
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
  const std::vector<Monster*> living = LivingArenaMonsters(*full);
  const int live = static_cast<int>(living.size());
  const PhysicsWorld::PairCounts pairs = full->world->System<PhysicsSystem>().Physics().Pairs();
  const PhysicsWorld::PairCounts basePairs = baseline->world->System<PhysicsSystem>().Physics().Pairs();

  // The fight goes on while monsters fall, struck down spread over the arena (the helicopter's side too)
  // and revived a little later where they fell, so that the arena stays as full. The first window grows
  // what the fight needs (the box pool's copies handed out once, lists at their longest); the second one
  // is counted.
  int deaths = 0;
  std::uint64_t windowAllocations = 0, deathAllocations = 0;
  for (int window = 0; window < 2; ++window) {
    deaths = 0;
    windowAllocations = deathAllocations = 0;
    Monster* fallen = nullptr;
    for (int frame = 0; frame < kFightFrames; ++frame) {
      const std::uint64_t before = bench::AllocationCount();
      const bool strike = frame % kDeathEvery == 0;
      if (strike) {
        Monster* victim = living[static_cast<size_t>(window * 1000 + deaths) * 37 % living.size()];
        if (victim->IsAlive()) {
          victim->Kill(DamageSource::Other);
          fallen = victim;
          ++deaths;
        }
      } else if (frame % kDeathEvery == kDeathEvery / 2 && fallen) {
        fallen->Revive();
        fallen = nullptr;
      }
      full->world->Frame(MonsterWorld::FrameTime);
      const std::uint64_t made = bench::AllocationCount() - before;
      windowAllocations += made;
      if (strike) deathAllocations += made;
    }
  }

  state.counters["monsters_us"] = cost.ShareMicroseconds();
  state.counters["monster_us"] = live > 0 ? cost.ShareMicroseconds() / live : 0.0;
  state.counters["live_monsters"] = live;
  // How crowding grows Bullet's work: pairs the monsters add, per live monster.
  state.counters["pairs_per_monster"] =
      live > 0 ? static_cast<double>(pairs.overlapping - basePairs.overlapping) / live : 0.0;
  state.counters["touching_per_monster"] =
      live > 0 ? static_cast<double>(pairs.touching - basePairs.touching) / live : 0.0;
  state.counters["baseline_us"] = cost.baselineSeconds * 1e6;
  state.counters["full_wall_us"] = fullPerFrame * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(windowAllocations) / kFightFrames;
  state.counters["allocs_per_death"] =
      deaths > 0 ? static_cast<double>(deathAllocations) / static_cast<double>(deaths) : 0.0;
  state.counters["allocs_per_attacking_frame"] =
      static_cast<double>(attackingAllocations) / static_cast<double>(frames);
}
BENCHMARK(BM_MonsterArena)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
