// What a player's frame costs in each shipped level, and what loading a level costs cold.
//
// BM_LevelFrame/<level>: the world the game builds for a run (its services, the engine systems, every type,
// the content folder with its navigation bakes, the menu scene whose levels map loads the level saved as
// active), so the level's own helicopter flies, fires and picks up as in play. The input is a recording
// played as a replay is: the stick pushed one way for a second and a half, then let go for one (the
// helicopter hovers and fires), turning a quarter each time. frame_us is the mean of whole World::Frame
// calls, frame_p99_us their 99th percentile.
//
// BM_LoadLevelCold/<level>: a fresh world and content cache each time; the level's scene, its templates,
// the data assets it names and its navigation bake are read from disk, checked, built and woken.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "app/AllTypes.h"
#include "core/Constants.h"
#include "core/GameStatics.h"
#include "platform/Log.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/time/SystemClock.h"

namespace {

using namespace skyrend;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;
constexpr int kInputFrames = 60 * 60 * 10;
constexpr int kShippedLevels = 6;

std::string LevelScene(int level) {
  return "scenes/levels/Level0" + std::to_string(level) + ".scene.json";
}

// The stick in a slow square: 90 frames pushed, 60 let go.
InputScript StickSquare() {
  std::string text;
  const float directions[4][2] = {{0.8f, 0.0f}, {0.0f, 0.8f}, {-0.8f, 0.0f}, {0.0f, -0.8f}};
  for (int frame = 1, leg = 0; frame < kInputFrames; frame += 150, ++leg) {
    const float* d = directions[leg % 4];
    text += std::to_string(frame) + " stick " + std::to_string(d[0]) + " " + std::to_string(d[1]) + "\n";
    text += std::to_string(frame + 90) + " stick 0 0\n";
  }
  return InputScript::Parse(text, "level-frame-input").script;
}

// The parts of a run, made as the game makes them; the data directory is a fresh one of its own.
struct GameWorld {
  std::string dataDir = bench::MakeTempDir();
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  std::unique_ptr<OutboxAnalytics> analytics =
      std::make_unique<OutboxAnalytics>(dataDir + "/analytics-outbox.jsonl");
  SystemClock clock;
  Random random{7};
  SilentSoundPlayer silence;
  TypeRegistry types;
  std::unique_ptr<World> world;
  std::unique_ptr<Content> content;

  explicit GameWorld(int level) {
    prefs->SetString(Constants::ActiveLevelKey, LevelScene(level));
    world = std::make_unique<World>();
    World& w = *world;
    w.SetService<PrefsStore>(prefs.get());
    w.SetService<IClock>(&clock);
    w.SetService<IProgressionAnalytics>(analytics.get());
    w.SetService<IEventAnalytics>(analytics.get());
    w.SetService<Random>(&random);
    w.SetService<ISoundPlayer>(&silence);
    InstallEngineSystems(w);
    RegisterAllTypes(types);
    content = std::make_unique<Content>(w, types, bench::BenchContentDir());
    SceneNavigation::Install(*content);
    GameStatics::Reset();
    w.AddStageHook(FrameStage::Render, [this](float) { analytics->Flush(); });
    SceneLoadOperation menu = content->Scenes().LoadSceneNow("scenes/Menu.scene.json");
    if (!menu.GetScene()) throw std::runtime_error("the menu scene did not load");
    w.SetActiveScene(*menu.GetScene());
  }
  ~GameWorld() {
    content.reset();
    world.reset();
    analytics.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
  bool HasLevel(int level) const { return world->FindSceneByPath(LevelScene(level)) != nullptr; }
};

void BM_LevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  LogCapture quiet;
  std::unique_ptr<GameWorld> game;
  try {
    game = std::make_unique<GameWorld>(level);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  InputScript input = StickSquare();
  InputSystem& inputSystem = game->world->System<InputSystem>();
  long long inputFrame = 0;  // the recording's own frames, from the start again at its end
  auto frame = [&] {
    if (++inputFrame >= kInputFrames) {
      input.Rewind();
      inputFrame = 1;
    }
    input.FeedUpTo(inputFrame, inputSystem);
    game->world->Frame(kFrameTime);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  if (!game->HasLevel(level)) {
    state.SkipWithError(("the levels map did not load " + LevelScene(level)).c_str());
    return;
  }
  std::vector<double> seconds;
  seconds.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    if (seconds.size() < seconds.capacity())
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  double sum = 0;
  for (double s : seconds) sum += s;
  std::sort(seconds.begin(), seconds.end());
  const size_t p99 = seconds.empty() ? 0 : std::min(seconds.size() - 1, seconds.size() * 99 / 100);
  state.counters["frame_us"] = seconds.empty() ? 0.0 : sum / static_cast<double>(seconds.size()) * 1e6;
  state.counters["frame_p99_us"] = seconds.empty() ? 0.0 : seconds[p99] * 1e6;
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, kShippedLevels)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelCold(benchmark::State& state) {
  const std::string scene = LevelScene(static_cast<int>(state.range(0)));
  LogCapture quiet;
  TypeRegistry types;
  bench::RegisterBenchTypes(types);
  const std::string contentDir = bench::BenchContentDir();
  int objects = 0;
  try {
    for (auto _ : state) {
      auto world = std::make_unique<World>();
      bench::InstallBenchSystems(*world);
      auto content = std::make_unique<Content>(*world, types, contentDir);
      SceneNavigation::Install(*content);
      auto op = content->Scenes().LoadSceneNow(scene);
      if (!op.GetScene()) {
        state.SkipWithError((scene + " did not load from " + contentDir).c_str());
        break;
      }
      objects = world->ObjectCount();
      state.PauseTiming();
      content.reset();
      world.reset();
      state.ResumeTiming();
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadLevelCold)->DenseRange(1, kShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
