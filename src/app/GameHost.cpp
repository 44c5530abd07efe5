#include "app/GameHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "app/StateDump.h"
#include "core/AnalyticsExtensions.h"
#include "core/GameStatics.h"
#include "core/GameTypes.h"
#include "core/OneTimeInitializer.h"
#include "core/PlayTimeLogger.h"
#include "platform/Log.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/ConstraintSystem.h"
#include "platform/content/Content.h"
#include "platform/content/SceneNavigation.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/time/SystemClock.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#ifdef SKYREND_HAS_GL
#include "platform/gl/WindowSession.h"
#endif

namespace skyrend {

namespace {
constexpr float HeadlessFrameTime = 1.0f / 60.0f;
// A build without the window plays this many headless frames on a plain start and says what it did.
constexpr long long WindowlessDemoFrames = 600;
constexpr const char* FirstLevel = "scenes/levels/Level01.scene.json";

std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) {
  g_stopRequested.store(true);
}
}  // namespace

struct GameHost::Parts {
  std::string dataDir;
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<OutboxAnalytics> analytics;
  SystemClock clock;
  std::unique_ptr<Random> random;
  TypeRegistry types;
  std::unique_ptr<World> world;
  std::unique_ptr<Content> content;  // after the world: destroyed first
  SilentSoundPlayer silence;
#ifdef SKYREND_HAS_GL
  std::unique_ptr<gl::WindowSession> window;
#endif
  long long framesRun = 0;
};

namespace {
// Until the level code chooses what to play, the first level is shown next to the start scene.
void LoadFirstLevelUntilLevelsChoose(Content& content) {
  if (content.Files().Exists(FirstLevel)) content.Scenes().LoadSceneNow(FirstLevel);
}
}  // namespace

GameHost::GameHost(CommandLine options) : _options(std::move(options)), _parts(std::make_unique<Parts>()) {}

GameHost::~GameHost() = default;

bool GameHost::SetUp(std::string* error) {
  Parts& p = *_parts;
  p.dataDir = DataDirectory::Resolve(_options.dataDir);
  if (!DataDirectory::Ensure(p.dataDir, error)) return false;
  if (!Log::OpenFile(p.dataDir + "/skyrend.log"))
    Log::Warning("cannot write the log file in {}; logging to the terminal only", p.dataDir);
  p.prefs = PrefsStore::Open(p.dataDir + "/prefs.sqlite");
  p.analytics = std::make_unique<OutboxAnalytics>(p.dataDir + "/analytics-outbox.jsonl");
  const std::uint64_t seed =
      _options.seedGiven
          ? _options.seed
          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  p.random = std::make_unique<Random>(seed);

  p.world = std::make_unique<World>();
  World& w = *p.world;
  w.SetService<PrefsStore>(p.prefs.get());
  w.SetService<IClock>(&p.clock);
  w.SetService<Random>(p.random.get());
  w.SetService<ISoundPlayer>(&p.silence);
  // Engine systems in frame order; components made later find them as services.
  w.System<Screen>();
  w.System<InputSystem>();
  w.System<UiSystem>();
  w.System<PhysicsSystem>();
  w.System<AnimationSystem>();
  w.System<NavigationSystem>();
  w.System<ConstraintSystem>();
  w.System<CameraSystem>();
  w.System<RenderSystem>();
#ifdef SKYREND_HAS_GL
  if (p.window) p.window->Attach(w);
#endif
  RegisterGameTypes(p.types);
  p.content = std::make_unique<Content>(w, p.types, _options.contentRoot);
  SceneNavigation::Install(*p.content);
  GameStatics::Reset();
  AnalyticsExtensions::Bind({p.prefs.get(), p.analytics.get(), p.analytics.get(), &p.clock});
  w.AddStageHook(FrameStage::Render, [&p](float) { p.analytics->Flush(); });
  return true;
}

void GameHost::BuildStartScene() {
  World& w = *_parts->world;
  Scene& menu = w.CreateScene("scenes/Menu.scene.json");
  w.SetActiveScene(menu);
  auto& startup = w.CreateObject("Startup");
  startup.AddComponent<OneTimeInitializer>();
  startup.AddComponent<PlayTimeLogger>();
  LoadFirstLevelUntilLevelsChoose(*_parts->content);
}

#ifdef SKYREND_HAS_GL
int GameHost::OpenWindow() {
  gl::SessionOptions o;
  o.window.portrait = _options.portrait;
  o.window.fullscreen = _options.fullscreen;
  // A screenshot needs no screen: SDL's display-less driver draws the same pixels.
  o.window.allowOffscreen = _options.screenshot.has_value();
  o.contentRoot = _options.contentRoot;
  o.mute = _options.mute;
  o.uncapped = _options.noVsync;
  o.fixedFrameTime = _options.screenshot.has_value();
  auto session = std::make_unique<gl::WindowSession>();
  std::string error;
  switch (session->Open(o, &error)) {
    case gl::GameWindow::OpenResult::Opened:
      _parts->window = std::move(session);
      return 0;
    case gl::GameWindow::OpenResult::NoDisplay:
      std::fprintf(
          stderr,
          "skyrend: no display to open a window on (%s); run with --headless (add --autoplay to watch "
          "the autopilot), or under xvfb-run\n",
          error.c_str());
      return 1;
    case gl::GameWindow::OpenResult::Failed:
      break;
  }
  std::fprintf(stderr, "skyrend: %s\n", error.c_str());
  return 1;
}

void GameHost::RunWindowFrames() {
  Parts& p = *_parts;
  gl::WindowSession& window = *p.window;
  const long long frames = _options.frames.value_or(-1);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  while ((frames < 0 || p.framesRun < frames) && !g_stopRequested.load()) {
    if (!window.PumpEvents(*p.world)) break;
    if (window.Minimised()) {
      window.Present(*p.world);  // waits a little; the game is paused meanwhile
      continue;
    }
    p.world->Frame(window.NextFrameTime());
    ++p.framesRun;
    if (_options.screenshot && p.framesRun == frames) window.RequestScreenshot(*_options.screenshot);
    window.Present(*p.world);
  }
  if (_options.screenshot && !window.ScreenshotWritten()) {
    // Closed early, or run without --frames: the last frame drawn is the picture.
    window.RequestScreenshot(*_options.screenshot);
    window.Present(*p.world);
  }
  if (!window.ScreenshotError().empty()) Log::Error("screenshot: {}", window.ScreenshotError());
  if (_options.frameStats) std::printf("%s\n", window.Stats().Summary().c_str());
}
#endif

void GameHost::RunFrames() {
  Parts& p = *_parts;
#ifdef SKYREND_HAS_GL
  if (p.window) {
    RunWindowFrames();
    return;
  }
#endif
  long long frames = _options.frames.value_or(-1);
  if (!_options.headless && !_options.frames) {
    std::printf("skyrend: this build has no window yet; playing %lld headless frames instead\n",
                WindowlessDemoFrames);
    frames = WindowlessDemoFrames;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  while ((frames < 0 || p.framesRun < frames) && !g_stopRequested.load()) {
    p.world->Frame(HeadlessFrameTime);
    ++p.framesRun;
  }
}

void GameHost::ShutDown() {
  Parts& p = *_parts;
  p.world->RaiseApplicationQuit();
  if (_options.dumpState) {
    std::string error;
    if (!WriteStateDump(*p.world, *p.prefs, p.framesRun, *_options.dumpState, &error))
      Log::Error("cannot write the state dump: {}", error);
  }
  p.analytics->Flush();
  const GameTime& t = p.world->Time();
  std::printf(
      "skyrend: ran %lld frames (%.2f s of game time); starts counted: %d; total play time %s; data in %s\n",
      p.framesRun, t.time, p.prefs->GetInt("_sessionsCount", 0),
      p.prefs->GetString(PlayTimeLogger::AllPlayTimeKey, "00:00:00").c_str(), p.dataDir.c_str());
#ifdef SKYREND_HAS_GL
  if (p.window) p.window->Detach(*p.world);
#endif
  p.content.reset();
  p.world.reset();
#ifdef SKYREND_HAS_GL
  p.window.reset();
#endif
  GameStatics::Reset();
  Log::CloseFile();
}

int GameHost::Run() {
#ifdef SKYREND_HAS_GL
  if (!_options.headless)
    if (int failed = OpenWindow()) return failed;
#endif
  std::string error;
  if (!SetUp(&error)) {
    std::fprintf(stderr, "skyrend: %s\n", error.c_str());
    return 2;
  }
  BuildStartScene();
  RunFrames();
  ShutDown();
  return 0;
}

}  // namespace skyrend
