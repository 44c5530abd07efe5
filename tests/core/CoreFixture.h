#pragma once
// A world with an in-memory store, a recording analytics client and a clock the test sets, bound the way
// the app binds them.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameStatics.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"
#include "platform/time/ManualClock.h"

namespace skyrend::testing {

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() : prefs(PrefsStore::OpenInMemory()), clock(DateTime(2026, 12, 23, 10, 30, 0)) {
    GameStatics::Reset();
    world = std::make_unique<World>();
    world->SetService<PrefsStore>(prefs.get());
    world->SetService<IClock>(&clock);
    world->SetService<IProgressionAnalytics>(&analytics);
    world->SetService<IEventAnalytics>(&analytics);
  }
  ~CoreFixture() override {
    world.reset();
    GameStatics::Reset();
  }

  std::vector<std::string> Events() const { return analytics.Transcript(); }

  std::unique_ptr<PrefsStore> prefs;
  ManualClock clock;
  RecordingAnalytics analytics;
  std::unique_ptr<World> world;
};

}  // namespace skyrend::testing
