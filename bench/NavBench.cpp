/*
 * Times three jobs on a generated arena: building its navigation mesh, finding the mesh position
 * near random points, and moving a crowd of agents. Obstacles and points come from fixed seeds, so
 * repeated runs of one build do the same work. The build benchmark makes its own source geometry,
 * while the other two share one mesh that is built on first use, before their timed loops start.
 * Those two also read the allocation count just before the loop and report the difference after
 * it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "AllocCounter.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"

namespace {

using skyrend::NavAgent;
using skyrend::NavAreas;
using skyrend::NavHit;
using skyrend::NavMesh;
using skyrend::NavMeshBuilder;
using skyrend::NavMeshSource;

// Corners go round the edge in order, because the two triangles share the diagonal a-c. The
// callers order them so that (b - a) x (c - a) points up for floors and tops and outward for
// sides.
void AddQuad(NavMeshSource& source, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  source.AddTriangle(a, b, c);
  source.AddTriangle(a, c, d);
}

// Top and four sides; the floor hides the bottom. The volume keeps the ground inside from becoming an island.
void AddBox(NavMeshSource& source, glm::vec3 lo, glm::vec3 hi) {
  // The volume starts 1 below the base and stops 0.2 short of the top face, which stays outside
  // it. The lowest crate, 0.3 high, still gets a volume up to 0.1, above the floor at 0.
  source.AddVolume({{{lo.x, lo.z}, {lo.x, hi.z}, {hi.x, hi.z}, {hi.x, lo.z}}, lo.y - 1.0f, hi.y - 0.2f, 1});
  AddQuad(source, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
  AddQuad(source, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
  AddQuad(source, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
  AddQuad(source, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z});
  AddQuad(source, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
}

// A 100 x 100 m arena with 40 crates and buildings (some low enough to climb onto) and a raised platform.
NavMeshSource Arena() {
  NavMeshSource source;
  AddQuad(source, {-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-45.0f, 45.0f), size(1.5f, 6.0f), height(0.3f, 4.0f);
  for (int i = 0; i < 40; ++i) {
    // This is the low corner, not the centre, so a crate grows from here toward larger x and z.
    // Crates may overlap.
    glm::vec3 lo(place(random), 0, place(random));
    AddBox(source, lo, lo + glm::vec3(size(random), height(random), size(random)));
  }
  AddBox(source, {-10, 0, -10}, {10, 1, 10});
  return source;
}

// The benchmark library may call a benchmark function several times to settle its iteration count;
// the static keeps those calls from building the mesh again.
std::shared_ptr<NavMesh> ArenaMesh() {
  static std::shared_ptr<NavMesh> mesh = std::make_shared<NavMesh>(NavMeshBuilder::Build(Arena()).data);
  return mesh;
}

// Points lie up to 2 above the ground, so many are off the surface and a query has a distance to
// cover.
std::vector<glm::vec3> RandomPoints(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-49.0f, 49.0f), up(0.0f, 2.0f);
  std::vector<glm::vec3> points;
  for (int i = 0; i < count; ++i) points.emplace_back(place(random), up(random), place(random));
  return points;
}

}  // namespace

static void BM_NavBuildArena(benchmark::State& state) {
  const NavMeshSource source = Arena();
  int polygons = 0;
  for (auto _ : state) {
    auto result = NavMeshBuilder::Build(source);
    // The source is the same in each iteration, so the last result's count stands for them all.
    polygons = result.polygonCount;
    benchmark::DoNotOptimize(result);
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = source.TriangleCount();
}
BENCHMARK(BM_NavBuildArena)->Unit(benchmark::kMillisecond);

static void BM_NavSamplePosition(benchmark::State& state) {
  auto mesh = ArenaMesh();
  const auto points = RandomPoints(1024, 11);
  const float radius = static_cast<float>(state.range(0));
  std::size_t i = 0, hits = 0;
  auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    NavHit hit;
    // The mask wraps the index, 1024 back to 0, and works only while the point count is the power
    // of two 1024.
    hits += mesh->SamplePosition(points[i++ & 1023], radius, NavAreas::MaskOf(NavAreas::Walkable), &hit);
    benchmark::DoNotOptimize(hit);
  }
  // First: adding a counter allocates a map entry.
  skyrend::bench::ReportAllocations(state, before);
  state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavSamplePosition)->Arg(3)->Arg(20);

// A crowd walking between random spots, each picking a new one on arrival: one iteration is one frame.
static void BM_NavAgentsUpdate(benchmark::State& state) {
  auto mesh = ArenaMesh();
  const int count = static_cast<int>(state.range(0));
  const auto targets = RandomPoints(4096, 13);
  std::size_t next = 0;
  std::vector<NavAgent> agents;
  agents.reserve(static_cast<std::size_t>(count));
  for (const glm::vec3& p : RandomPoints(count, 17)) {
    agents.emplace_back(mesh, p);
    agents.back().SetStoppingDistance(0.5f);
    // Setup and arrivals draw from one running index: with 200 agents, setup uses targets 0 to 199
    // and the first arrival gets target 200.
    agents.back().SetDestination(targets[next++ & 4095]);
  }
  std::int64_t replans = 0;
  // Read after the crowd is set up, so the first destinations are not counted.
  auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    for (NavAgent& agent : agents) {
      agent.Update(1.0f / 60.0f);
      if (agent.RemainingDistance() <= agent.StoppingDistance()) {
        // Setting the new destination is part of the timed frame, so the result mixes steering
        // with the cost of fresh paths.
        agent.SetDestination(targets[next++ & 4095]);
        ++replans;
      }
    }
  }
  skyrend::bench::ReportAllocations(state, before, "allocs/frame");
  state.counters["new paths/frame"] = static_cast<double>(replans) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavAgentsUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);
