#include "app/GameHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/AllTypes.h"
#include "app/Autopilot.h"
#include "app/Recording.h"
#include "app/StateDump.h"
#include "core/GameStatics.h"
#include "core/PlayTimeLogger.h"
#include "levels/LevelsMenu.h"
#include "platform/Log.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/time/SystemClock.h"
#include "platform/ui/Screen.h"

namespace skyrend {

namespace {
constexpr float HeadlessFrameTime = 1.0f / 60.0f;
// A build without a window plays this many headless frames on a plain start and says what it did.
constexpr long long WindowlessDemoFrames = 600;
// The persistent menu scene: the start-up object and the levels map, which loads the level to play.
constexpr const char* MenuScene = "scenes/Menu.scene.json";

// The handler only sets this flag. The frame loops read it between frames, so an interrupted run
// still goes through ShutDown and writes its files.
std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) {
  g_stopRequested.store(true);
}
}  // namespace

// Members are destroyed in reverse order of declaration. The world is given plain pointers to the
// store, clock, random source and sound player held here, so they must outlive it; ShutDown
// therefore frees content and world by hand first.
struct GameHost::Parts {
  std::string dataDir;
  std::unique_ptr<DataDirectoryLock> lock;  // first: released after everything that writes the directory
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<OutboxAnalytics> analytics;
  SystemClock clock;
  std::unique_ptr<Random> random;
  TypeRegistry types;
  std::unique_ptr<World> world;
  std::unique_ptr<Content> content;  // after the world: destroyed first
  SilentSoundPlayer silence;
  std::unique_ptr<IGameWindow> window;
  std::optional<Recording> replay;
  std::optional<Recording> record;
  std::unique_ptr<Autopilot> autopilot;
  long long framesRun = 0;
};

GameHost::GameHost(CommandLine options, WindowOpener openWindow)
    : _options(std::move(options)), _openWindow(std::move(openWindow)), _parts(std::make_unique<Parts>()) {}

// Defined here because the unique_ptr needs the complete Parts type to delete it.
GameHost::~GameHost() = default;

int GameHost::SetUp(std::string* error) {
  Parts& p = *_parts;
  // A damaged recording is refused before the saved game is touched.
  if (_options.replay) {
    p.replay.emplace();
    if (!Recording::Read(*_options.replay, *p.replay, error)) return 2;
    if (!_options.seedGiven) {
      _options.seed = p.replay->seed;
      _options.seedGiven = true;
    }
    if (!_options.frames) _options.frames = p.replay->frames;
  }
  p.dataDir = DataDirectory::Resolve(_options.dataDir);
  if (!DataDirectory::Ensure(p.dataDir, error)) return 2;
  p.lock = DataDirectoryLock::Acquire(p.dataDir, error);
  if (!p.lock) return 1;
  if (!Log::OpenFile(p.dataDir + "/skyrend.log"))
    Log::Warning("cannot write the log file in {}; logging to the terminal only", p.dataDir);
  if (p.replay && p.replay->hasStartState) {
    // The recorded run's saved state, in a store of the replay's own: the player's save is never touched.
    p.prefs = PrefsStore::OpenInMemory();
    for (const PrefsEntry& entry : p.replay->startState) {
      if (const int* number = std::get_if<int>(&entry.value))
        p.prefs->SetInt(entry.key, *number);
      else
        p.prefs->SetString(entry.key, std::get<std::string>(entry.value));
    }
  } else {
    p.prefs = PrefsStore::Open(p.dataDir + "/prefs.sqlite");
  }
  p.analytics = std::make_unique<OutboxAnalytics>(p.dataDir + "/analytics-outbox.jsonl");
  const std::uint64_t seed =
      _options.seedGiven
          ? _options.seed
          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  p.random = std::make_unique<Random>(seed);
  if (_options.record) {
    p.record.emplace();
    p.record->seed = seed;
    p.record->hasStartState = true;
    p.record->startState = p.prefs->Entries();
  }

  p.world = std::make_unique<World>();
  World& w = *p.world;
  w.SetService<PrefsStore>(p.prefs.get());
  w.SetService<IClock>(&p.clock);
  w.SetService<IProgressionAnalytics>(p.analytics.get());
  w.SetService<IEventAnalytics>(p.analytics.get());
  w.SetService<Random>(p.random.get());
  w.SetService<ISoundPlayer>(&p.silence);
  InstallEngineSystems(w);
  // A window sets the screen from its frame buffer; a headless run lays its UI out on the size asked for.
  if (!p.window && _options.width && _options.height)
    w.System<Screen>().SetSize(*_options.width, *_options.height);
  if (p.record) w.System<InputSystem>().RecordInto(&p.record->input);
  // The command line's quality (and a screenshot's fixed one) wins over the saved setting for this run.
  if (_options.quality || _options.screenshot)
    w.System<RenderSystem>().RequestQuality(_options.quality.value_or(RenderQuality::High));
  if (p.window) p.window->Attach(w);
  RegisterAllTypes(p.types);
  p.content = std::make_unique<Content>(w, p.types, _options.contentRoot);
  SceneNavigation::Install(*p.content);
  GameStatics::Reset();
  w.AddStageHook(FrameStage::Render, [&p](float) { p.analytics->Flush(); });
  if (_options.autoplay)
    p.autopilot = std::make_unique<Autopilot>(w, _options.autoplayRoster, _options.autoplayPause);
  return 0;
}

bool GameHost::BuildStartScene(std::string* error) {
  SceneLoadOperation menu = _parts->content->Scenes().LoadSceneNow(MenuScene);
  if (!menu.GetScene()) {
    *error =
        std::string("the menu scene ") + MenuScene + " could not be loaded (its problems are in the log)";
    return false;
  }
  _parts->world->SetActiveScene(*menu.GetScene());
  return true;
}

void GameHost::FeedInput() {
  Parts& p = *_parts;
  InputSystem& input = p.world->System<InputSystem>();
  // The world has not counted the coming frame yet: with a count of 41, events up to frame 42 are
  // fed now.
  if (p.replay) p.replay->input.FeedUpTo(p.world->Time().frameCount + 1, input);
  if (p.autopilot) p.autopilot->Feed(input);
}

// Stores only what a replay could not assume, and requires p.record to be set. It must run before
// World::Frame, or its frame numbers would be one too high.
void GameHost::NoteFrame(float seconds) {
  Parts& p = *_parts;
  const long long frame = p.world->Time().frameCount + 1;
  // The exact comparison works because headless runs pass this very constant and so store nothing.
  // A windowed frame of 0.02 s is stored; replay uses 1/60 s as the fallback.
  if (seconds != HeadlessFrameTime) p.record->frameTimes.push_back({frame, seconds});
  const Screen& screen = p.world->System<Screen>();
  const auto& sizes = p.record->screenSizes;
  // The first frame always notes a size, later ones only a change in width or height.
  if (sizes.empty() || sizes.back().width != screen.Width() || sizes.back().height != screen.Height())
    p.record->screenSizes.push_back({frame, screen.Width(), screen.Height()});
}

bool GameHost::StepWindowFrame() {
  Parts& p = *_parts;
  IGameWindow& window = *p.window;
  if (!window.PumpEvents(*p.world) || p.world->QuitRequested()) return false;
  if (window.Minimised()) {
    window.Present(*p.world);  // waits a little; the game is paused meanwhile
    return true;
  }
  FeedInput();
  const float seconds = window.NextFrameTime();
  if (p.record) NoteFrame(seconds);
  p.world->Frame(seconds);
  ++p.framesRun;
  // A quality chosen in the settings is drawn from this frame on.
  if (const auto& quality = p.world->System<RenderSystem>().RequestedQuality();
      quality && *quality != window.GetRenderQuality())
    window.SetRenderQuality(*quality);
  if (_options.screenshot && p.framesRun == _frameLimit) window.RequestScreenshot(*_options.screenshot);
  window.Present(*p.world);
  return true;
}

void GameHost::FinishWindowFrames() {
  Parts& p = *_parts;
  IGameWindow& window = *p.window;
  if (_options.screenshot && !window.ScreenshotWritten()) {
    // Closed early, or run without --frames: the last frame drawn is the picture.
    window.RequestScreenshot(*_options.screenshot);
    window.Present(*p.world);
  }
  if (!window.ScreenshotError().empty()) {
    Log::Error("screenshot: {}", window.ScreenshotError());
    _screenshotFailed = true;
  }
  if (_options.frameStats) std::printf("%s\n", window.FrameStatsSummary().c_str());
}

bool GameHost::StepHeadlessFrame() {
  Parts& p = *_parts;
  FeedInput();
  float seconds = HeadlessFrameTime;
  if (p.replay) {
    // A windowed run's frame lengths and screen sizes are part of what made it.
    const long long frame = p.world->Time().frameCount + 1;
    if (const Recording::ScreenSize* size = p.replay->ScreenAt(frame))
      p.world->System<Screen>().SetSize(size->width, size->height);
    seconds = p.replay->FrameSeconds(frame, HeadlessFrameTime);
  }
  if (p.record) NoteFrame(seconds);
  p.world->Frame(seconds);
  ++p.framesRun;
  return true;
}

bool GameHost::Step() {
  Parts& p = *_parts;
  if ((_frameLimit >= 0 && p.framesRun >= _frameLimit) || g_stopRequested.load() || p.world->QuitRequested())
    return false;
  return p.window ? StepWindowFrame() : StepHeadlessFrame();
}

bool GameHost::ShutDown() {
  Parts& p = *_parts;
  // Comes first, while all services still work, so that whatever objects do on quitting is
  // included in the files and totals below.
  p.world->RaiseApplicationQuit();
  bool written = true;
  if (p.record) {
    // Detached before writing, so the input system no longer holds a pointer into the recording.
    p.world->System<InputSystem>().RecordInto(nullptr);
    p.record->frames = p.framesRun;
    std::string error;
    if (!p.record->Write(*_options.record, &error)) {
      Log::Error("cannot write the recording: {}", error);
      written = false;
    }
  }
  if (_options.dumpState) {
    std::string error;
    written = WriteStateDump(*p.world, *p.prefs, p.framesRun, *_options.dumpState, &error);
    if (!written) Log::Error("cannot write the state dump: {}", error);
  }
  // Sends the events raised since the last render stage, those of the quit included.
  p.analytics->Flush();
  const GameTime& t = p.world->Time();
  std::printf(
      "skyrend: ran %lld frames (%.2f s of game time); starts counted: %d; total play time %s; data in %s\n",
      p.framesRun, t.time, p.prefs->GetInt("_sessionsCount", 0),
      p.prefs->GetString(PlayTimeLogger::AllPlayTimeKey, "00:00:00").c_str(), p.dataDir.c_str());
  // Last, so that scripts read where the autopilot got to from the last line.
  if (p.autopilot) std::printf("%s\n", p.autopilot->Summary().c_str());
  // The window lets go while the world still exists and is freed after it. Content was built on
  // the world, so it goes before it.
  if (p.window) p.window->Detach(*p.world);
  p.content.reset();
  p.world.reset();
  p.window.reset();
  GameStatics::Reset();
  // Closed after the teardown so that its messages still reach the log file.
  Log::CloseFile();
  return written;
}

int GameHost::Begin() {
  // The window first: without a display the run ends before it touches the data directory.
  if (!_options.headless && _openWindow)
    if (int failed = _openWindow(_options, _parts->window)) return failed;
  std::string error;
  if (int failed = SetUp(&error)) {
    std::fprintf(stderr, "skyrend: %s\n", error.c_str());
    return failed;
  }
  if (!BuildStartScene(&error)) {
    std::fprintf(stderr, "skyrend: %s\n", error.c_str());
    ShutDown();
    return 1;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  _frameLimit = _options.frames.value_or(-1);
  if (!_parts->window && !_options.headless && !_options.frames) {
    std::printf("skyrend: this build has no window yet; playing %lld headless frames instead\n",
                WindowlessDemoFrames);
    _frameLimit = WindowlessDemoFrames;
  }
  return 0;
}

int GameHost::End() {
  if (_parts->window) FinishWindowFrames();
  // A headless run is a check as much as a game: one that never had a level to play did not pass.
  bool played = true;
  if (!_parts->window)
    if (const LevelsMenu* map = _parts->world->FindObjectOfType<LevelsMenu>(); map && map->NothingToPlay()) {
      std::fprintf(stderr, "skyrend: no level could be loaded (its problems are in the log)\n");
      played = false;
    }
  const bool written = ShutDown();
  if (!played) return 1;
  return written && !_screenshotFailed ? 0 : 1;
}

int GameHost::Run() {
  if (int failed = Begin()) return failed;
  while (Step()) {
  }
  return End();
}

}  // namespace skyrend
