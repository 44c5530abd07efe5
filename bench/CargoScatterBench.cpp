// What a full hold costs when the helicopter goes down: its boxes are scattered at once (handed out by the
// pool, scaled and thrown by two tweens each), and the frame after it runs them all. pooled=48 holds the
// boxes to 48 as every shipped level does (past that only the last 48 are thrown); pooled=0 is a level that
// lifts the limit, where every box is made. The hold is one cargo step of `boxes`, up to the 1,000 a step may
// add. us_per_box must not grow with the boxes: if it does, some work per box walks every box.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../tests/monsters/MonsterWorld.h"
#include "BenchSetup.h"
#include "core/Constants.h"
#include "helicopter/Helicopter.h"
#include "platform/Log.h"
#include "platform/content/AssetCache.h"
#include "platform/content/ContentTemplate.h"
#include "platform/scene/TemplatePool.h"

namespace {

using namespace skyrend;
using nlohmann::json;
using testing::MonsterWorld;

const char* const ModifiersPath = "assets/HelicopterModifiers.asset.json";

std::unique_ptr<MonsterWorld> MakeWreck(int boxes, int pooled) {
  auto w = std::make_unique<MonsterWorld>(7, bench::BenchContentDir());
  // The shipped modifiers with one cargo step that holds every box.
  std::string text, error;
  if (!w->content->Files().Read(ModifiersPath, text, error)) throw std::runtime_error(error);
  json modifiers = json::parse(text);
  modifiers["fields"]["_cargoValues"] =
      json::array({{{"Price", 1}, {"Value", boxes}, {"Experience", 1}, {"Visual", 0.05}}});
  w->content->Files().SetInMemory(ModifiersPath, modifiers.dump(2));
  w->prefs->SetInt(Constants::CargoLevelKey, 1);
  w->prefs->SetInt(Constants::CargoKey, boxes);
  json objects = json::array();
  objects.push_back(MonsterWorld::Ground());
  objects.push_back({{"template", "templates/helicopter/Helicopter.template.json"},
                     {"id", "heli"},
                     {"name", "Helicopter"},
                     {"transform", {{"position", {0, 6, 0}}}}});
  w->Load(MonsterWorld::SceneOf(objects));
  ContentProblems problems;
  auto box = w->content->Assets().LoadTemplate("templates/pickups/Resource.template.json", problems);
  if (!box) throw std::runtime_error("no box template");
  TemplatePool& pool = w->world->System<TemplatePool>();
  pool.Warm(*box, pooled);
  pool.Limit(*box, pooled);
  w->Frames(2);
  return w;
}

void BM_FullHoldScatteredAtDeath(benchmark::State& state) {
  LogCapture quiet;
  const int boxes = static_cast<int>(state.range(0));
  const int pooled = static_cast<int>(state.range(1));
  double scatterSeconds = 0, frameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<MonsterWorld> w;
    try {
      w = MakeWreck(boxes, pooled);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    Helicopter& heli = w->Get<Helicopter>("Helicopter");
    if (heli.Cargo() != boxes) {
      state.SkipWithError("the hold did not take every box");
      return;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    heli.TakeDamage(heli.MaxHP());
    const auto thrown = std::chrono::steady_clock::now();
    w->world->Frame(MonsterWorld::FrameTime);
    const auto end = std::chrono::steady_clock::now();
    scatterSeconds += std::chrono::duration<double>(thrown - start).count();
    frameSeconds += std::chrono::duration<double>(end - thrown).count();
    state.PauseTiming();
    if (heli.Cargo() != 0) {
      state.SkipWithError("the helicopter did not go down");
      return;
    }
    w.reset();
    state.ResumeTiming();
  }
  const double perBox = 1e6 / static_cast<double>(boxes) / static_cast<double>(state.iterations());
  state.counters["scatter_us_per_box"] = scatterSeconds * perBox;
  state.counters["frame_us_per_box"] = frameSeconds * perBox;
}
BENCHMARK(BM_FullHoldScatteredAtDeath)
    ->ArgNames({"boxes", "pooled"})
    ->ArgsProduct({{125, 250, 500, 1000}, {48, 0}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
