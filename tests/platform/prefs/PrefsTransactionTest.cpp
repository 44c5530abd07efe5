#include "platform/prefs/PrefsTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;

// Two writes that belong together, as a sale's coins and emptied hold do.
void Sale(PrefsStore& store, bool failHalfway = false) {
  PrefsTransaction sale(store);
  store.SetInt("_walletCoins", 50);
  if (failHalfway) throw std::runtime_error("cut short");
  store.SetInt("_cargo", 0);
}

struct Reopened {
  int coins;
  int cargo;
};
Reopened Reopen(const std::string& path) {
  auto store = PrefsStore::Open(path);
  return {store->GetInt("_walletCoins", -1), store->GetInt("_cargo", -1)};
}

// The write lock of another connection, as a second copy of the game would hold it.
class ForeignWriteLock {
 public:
  explicit ForeignWriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &_db);
    EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~ForeignWriteLock() {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
  }
  ForeignWriteLock(const ForeignWriteLock&) = delete;
  ForeignWriteLock& operator=(const ForeignWriteLock&) = delete;

 private:
  sqlite3* _db = nullptr;
};

class PrefsTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = PrefsStore::Open(path);
    store->SetInt("_walletCoins", 10);
    store->SetInt("_cargo", 4);
  }
  TempDirectory tmp;
  std::string path = tmp / "prefs.sqlite";
  std::unique_ptr<PrefsStore> store;
};

TEST_F(PrefsTransactionTest, AGroupIsCommittedWhenItsScopeEnds) {
  Sale(*store);
  const Reopened r = Reopen(path);
  EXPECT_EQ(r.coins, 50);
  EXPECT_EQ(r.cargo, 0);
}

TEST_F(PrefsTransactionTest, AnExceptionRollsTheWholeGroupBackAndTheStoreGoesOn) {
  EXPECT_THROW(Sale(*store, true), std::runtime_error);
  EXPECT_EQ(store->GetInt("_walletCoins", -1), 10);
  const Reopened r = Reopen(path);
  EXPECT_EQ(r.coins, 10);
  EXPECT_EQ(r.cargo, 4);
  // The next write on its own commits as before.
  store->SetInt("_cargo", 3);
  EXPECT_EQ(Reopen(path).cargo, 3);
}

TEST_F(PrefsTransactionTest, WhileAGroupIsOpenARestartedGameSeesNoneOfIt) {
  {
    PrefsTransaction sale(*store);
    store->SetInt("_walletCoins", 50);
    EXPECT_EQ(store->GetInt("_walletCoins", -1), 50);  // the group reads its own writes
    EXPECT_EQ(Reopen(path).coins, 10);
    store->SetInt("_cargo", 0);
  }
  EXPECT_EQ(Reopen(path).coins, 50);
}

TEST_F(PrefsTransactionTest, NestedScopesCommitOnlyWithTheOutermost) {
  {
    PrefsTransaction outer(*store);
    {
      PrefsTransaction inner(*store);
      store->SetInt("_walletCoins", 50);
    }
    EXPECT_EQ(Reopen(path).coins, 10);
    try {
      Sale(*store, true);
    } catch (const std::runtime_error&) {
      // handled inside the outer group: the outer one still commits
    }
  }
  EXPECT_EQ(Reopen(path).coins, 50);
}

TEST_F(PrefsTransactionTest, TheStoreFailsAtTheKthWriteWithoutWritingIt) {
  store->FailAtWrite(2);
  EXPECT_THROW(Sale(*store), PrefsWriteFault);
  EXPECT_TRUE(store->FaultFired());
  const Reopened r = Reopen(path);
  EXPECT_EQ(r.coins, 10);
  EXPECT_EQ(r.cargo, 4);
  // Only that one write fails.
  Sale(*store);
  EXPECT_EQ(Reopen(path).cargo, 0);
}

TEST_F(PrefsTransactionTest, AfterCommitRunsOnceTheGroupIsKeptAndNeverForARolledBackOne) {
  std::vector<std::string> heard;
  store->AfterCommit([&] { heard.push_back("alone"); });
  EXPECT_EQ(heard, std::vector<std::string>{"alone"});
  {
    PrefsTransaction sale(*store);
    store->SetInt("_walletCoins", 50);
    store->AfterCommit([&] { heard.push_back("kept"); });
    EXPECT_EQ(heard.size(), 1u);
  }
  EXPECT_EQ(heard.back(), "kept");
  try {
    PrefsTransaction sale(*store);
    store->SetInt("_walletCoins", 70);
    store->AfterCommit([&] { heard.push_back("lost"); });
    throw std::runtime_error("cut short");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PrefsTransactionTest, ASaveInsideAGroupFlushesItOnceItCommits) {
  {
    PrefsTransaction choice(*store);
    store->SetString("_activeLevel", "scenes/levels/Level02.scene.json");
    store->Save();
  }
  EXPECT_EQ(PrefsStore::Open(path)->GetString("_activeLevel", ""), "scenes/levels/Level02.scene.json");
}

TEST_F(PrefsTransactionTest, AGroupThatCannotBeginWritesNoneOfItsValuesWithOneError) {
  // Another connection holds the write lock while the group begins (each try waits out the busy timeout)
  // and lets go before the group's writes, which on their own would then commit one by one.
  std::optional<ForeignWriteLock> lock(std::in_place, path);
  LogCapture log;
  {
    PrefsTransaction sale(*store);
    lock.reset();
    store->SetInt("_walletCoins", 50);
    store->SetInt("_cargo", 0);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  const Reopened r = Reopen(path);
  EXPECT_EQ(r.coins, 10);
  EXPECT_EQ(r.cargo, 4);
  Sale(*store);
  EXPECT_EQ(Reopen(path).coins, 50);
}

}  // namespace
}  // namespace skyrend
