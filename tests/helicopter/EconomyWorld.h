#pragma once
// A game world made the way the game host makes one (its services and engine systems, the game's content
// types, the shipped content folder), with an in-memory store, a recording analytics client, a silent sound
// player that counts what was played, a clock the test sets and a fixed seed. Tests add their own scenes in
// memory; they shadow nothing on disk.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/AllTypes.h"
#include "core/GameStatics.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineSystems.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/time/ManualClock.h"

namespace skyrend::testing {

class EconomyWorld : public ::testing::Test {
 protected:
  static constexpr float FrameTime = 1.0f / 60.0f;

  EconomyWorld() : prefs(PrefsStore::OpenInMemory()), clock(DateTime(2026, 12, 23, 10, 30, 0)), random(7) {
    GameStatics::Reset();
    RegisterAllTypes(types);
    NewWorld();
  }
  ~EconomyWorld() override {
    content.reset();
    world.reset();
    GameStatics::Reset();
  }

  // Drops the world and its content, if any, and makes an empty one with the same services and engine
  // systems: a later start of the game on the same store.
  void NewWorld() {
    content.reset();
    world.reset();
    world = std::make_unique<World>();
    World& w = *world;
    w.SetService<PrefsStore>(prefs.get());
    w.SetService<IClock>(&clock);
    w.SetService<Random>(&random);
    w.SetService<ISoundPlayer>(&sound);
    w.SetService<IProgressionAnalytics>(&analytics);
    w.SetService<IEventAnalytics>(&analytics);
    InstallEngineSystems(w);
  }

  // Content is made on first use, so a test can add types to the registry before anything loads.
  Content& GetContent() {
    if (!content) {
      content = std::make_unique<Content>(*world, types, SKYREND_SOURCE_DIR "/content");
      SceneNavigation::Install(*content);
    }
    return *content;
  }
  void File(const std::string& path, const std::string& text) {
    GetContent().Files().SetInMemory(path, text);
  }
  Scene& LoadScene(const std::string& path) {
    auto op = GetContent().Scenes().LoadSceneNow(path);
    if (!op.GetScene()) throw std::runtime_error(path + " did not load");
    world->SetActiveScene(*op.GetScene());
    return *op.GetScene();
  }
  template <class T>
  T& Asset(const std::string& path) {
    ContentProblems problems;
    T* asset = GetContent().Assets().Load<T>(path, problems);
    if (!asset) throw std::runtime_error(path + " did not load");
    return *asset;
  }
  // The object at a path of names from a root object ("Overlay/WalletCounter/Text").
  SceneObject& Find(const std::string& path) const {
    const size_t slash = path.find('/');
    SceneObject* root = world->FindObjectByName(path.substr(0, slash));
    SceneObject* found = root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& Get(const std::string& path) const {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(FrameTime);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5f)); }

  // Plays on a store in a file at `path` from now on, as the game does.
  void UseStoreFile(const std::string& path) {
    std::unique_ptr<PrefsStore> next = PrefsStore::Open(path);
    world->SetService<PrefsStore>(next.get());
    prefs = std::move(next);
  }

  TypeRegistry types;
  std::unique_ptr<PrefsStore> prefs;
  ManualClock clock;
  Random random;
  RecordingAnalytics analytics;
  SilentSoundPlayer sound;
  std::unique_ptr<World> world;
  std::unique_ptr<Content> content;
};

}  // namespace skyrend::testing
