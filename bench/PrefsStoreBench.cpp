/*
 * Times writing, reading and saving integer preferences against a database file on disk. Each
 * benchmark makes its own temporary folder, stops with an error if it gets none, opens a store
 * there and deletes the folder at the end. The inner block closes the store before its folder is
 * removed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSetup.h"
#include "platform/prefs/PrefsStore.h"

// A committed write, as the wallet and the play-time logger make on the main thread.
static void BM_PrefsSetInt(benchmark::State& state) {
  const std::string dir = skyrend::bench::MakeTempDir();
  if (dir.empty()) {
    state.SkipWithError("no temporary folder could be made");
    return;
  }
  {
    auto store = skyrend::PrefsStore::Open(dir + "/prefs.db");
    int value = 0;
    // The value changes on each pass, so no write repeats what is already stored.
    for (auto _ : state) store->SetInt("_walletCoins", ++value);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

static void BM_PrefsGetInt(benchmark::State& state) {
  const std::string dir = skyrend::bench::MakeTempDir();
  if (dir.empty()) {
    state.SkipWithError("no temporary folder could be made");
    return;
  }
  {
    auto store = skyrend::PrefsStore::Open(dir + "/prefs.db");
    // Fills in 40 keys, level0 to level39, so the lookup of level17 finds a present key among
    // others.
    for (int i = 0; i < 40; ++i) store->SetInt("_levelEnabled level" + std::to_string(i), 1);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("_levelEnabled level17", 0));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

static void BM_PrefsSave(benchmark::State& state) {
  const std::string dir = skyrend::bench::MakeTempDir();
  if (dir.empty()) {
    state.SkipWithError("no temporary folder could be made");
    return;
  }
  {
    auto store = skyrend::PrefsStore::Open(dir + "/prefs.db");
    int value = 0;
    for (auto _ : state) {
      // Gives each save a fresh change to deal with; the time covers both calls.
      store->SetInt("_currentTaskIndex", ++value);
      store->Save();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSave);
