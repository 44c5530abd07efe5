/*
 * Exercises PrefsStore against real files and in memory: typed values under string keys,
 * persistence across reopening and SIGKILL, and what opening does when the file is damaged, linked
 * elsewhere, read-only, locked or impossible to create. The file cases share one pattern: put a
 * file in a TempDirectory, capture the log, open the store, then check the log lines, the values
 * read and what is left in the directory. A store must be closed before its file is reopened or
 * read as raw bytes, so many tests use inner blocks, reset() or temporaries that close at the end
 * of the statement. Cases needing another user or a file size limit run in a forked child, which
 * reports through its exit code.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;
namespace fs = std::filesystem;

// Permission bits only: the mask drops the file type, so a regular file's 0100600 comes back as
// 0600. stat follows links, so for a link this is the mode of its target. If stat fails, the
// expectation records it and the zeroed struct gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Files in `dir` whose names start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  // Directory iteration has no defined order, so the sort is what lets callers index the result. A
  // name sorts before the same name with a suffix, so a moved store comes ahead of its own -wal
  // and -shm and is found at index 0.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// prefix + YYYYmmdd-HHMMSS
bool IsTimestampedName(const std::string& name, const std::string& prefix) {
  // In this pattern a 'd' stands for one digit and any other character for itself. The size must
  // match exactly, prefix plus 15, so a name ending in -wal is refused. Only digits are checked,
  // not ranges: a month of 99 would pass.
  const std::string shape = "dddddddd-dddddd";
  if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    char c = name[prefix.size() + i];
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
  }
  return true;
}

TEST(PrefsStoreTest, ValuesRoundTripAndAbsentKeysReadAsTheDefault) {
  auto store = PrefsStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("_walletCoins", 7), 7);
  EXPECT_EQ(store->GetString("AllPlayTime", "00:00:00"), "00:00:00");
  EXPECT_FALSE(store->HasKey("_walletCoins"));

  // The explicit length 3 keeps the zero byte and the 'b'; built from the bare literal, the string
  // would end after "a".
  const std::string withNul("a\0b", 3);
  struct IntCase {
    const char* key;
    int value;
  };
  // The fallback 123 is none of the stored values, so a value that was not stored cannot pass as
  // one that was.
  for (IntCase c : {IntCase{"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"", -5}}) {
    store->SetInt(c.key, c.value);
    EXPECT_EQ(store->GetInt(c.key, 123), c.value) << c.key;
  }
  for (const std::string& value : {std::string(), std::string("dd.MM.yy 23.12.26"), withNul,
                                   std::string("\xc3\xa9t\xc3\xa9 \xf0\x9f\x9a\x81")}) {
    // Each pass overwrites the same key, and the comparison covers the full length, so a value cut
    // at its zero byte would fail.
    store->SetString(withNul, value);
    EXPECT_EQ(store->GetString(withNul, "default"), value);
  }
  store->SetInt("zero", 41);
  EXPECT_EQ(store->GetInt("zero", 0), 41) << "a set overwrites";
}

TEST(PrefsStoreTest, AKeyOfTheOtherTypeReadsAsTheDefaultButExists) {
  auto store = PrefsStore::OpenInMemory();
  store->SetInt("number", 5);
  store->SetString("text", "7");
  EXPECT_EQ(store->GetString("number", "d"), "d");
  EXPECT_EQ(store->GetInt("text", -1), -1) << "digits in a string are still a string";
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_TRUE(store->HasKey("text"));

  store->SetString("number", "now text");  // a set may change the type
  EXPECT_EQ(store->GetInt("number", -1), -1);
  EXPECT_EQ(store->GetString("number", ""), "now text");
}

TEST(PrefsStoreTest, DeleteRemovesOnlyThatKey) {
  auto store = PrefsStore::OpenInMemory();
  store->SetInt("_radarLevel", 2);
  store->SetInt("_walletCoins", 90);
  store->DeleteKey("_radarLevel");
  // Deleting a key that was never set must be harmless; the checks below would show if it
  // disturbed the other entry.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("_radarLevel"));
  EXPECT_EQ(store->GetInt("_radarLevel", 0), 0);
  EXPECT_EQ(store->GetInt("_walletCoins", 0), 90);
}

TEST(PrefsStoreTest, KeysAndValuesAreDataNeverSql) {
  TempDirectory tmp;
  const std::string path = tmp / "prefs.db";
  const std::string hostileKey = "_levelEnabled x'); DROP TABLE prefs; --";
  const std::string hostileValue = "'; DELETE FROM prefs; SELECT '\"";
  {
    auto store = PrefsStore::Open(path);
    store->SetInt("_walletCoins", 10);
    store->SetInt(hostileKey, 1);
    store->SetString("quote'key\"", hostileValue);
    EXPECT_EQ(store->GetInt(hostileKey, 0), 1);
    EXPECT_TRUE(store->HasKey("quote'key\""));
    // Pasted into a statement such as WHERE key = '...', this key would turn the condition into
    // one that is true for every row, and the delete would empty the table. Bound as data it
    // matches nothing, so the 10 coins survive.
    store->DeleteKey("x' OR '1'='1");
    EXPECT_EQ(store->GetInt("_walletCoins", 0), 10) << "a delete of a quoted key matched other rows";
  }
  auto reopened = PrefsStore::Open(path);
  // Comparing the whole list, rather than single keys, also catches rows that were added, lost or
  // altered by the quoted text.
  EXPECT_EQ(reopened->Entries(), (std::vector<PrefsEntry>{
                                     {"_levelEnabled x'); DROP TABLE prefs; --", 1},
                                     {"_walletCoins", 10},
                                     {"quote'key\"", hostileValue},
                                 }));
}

TEST(PrefsStoreTest, EntriesListEveryKeyInByteOrderWithItsType) {
  auto store = PrefsStore::OpenInMemory();
  store->SetString("b", "two");
  store->SetInt("a", 1);
  store->SetInt("B", 3);
  store->SetString("_currentTask", "{}");
  // Byte order puts 'B' (0x42) before '_' (0x5f), then 'a' (0x61) and 'b' (0x62). An order that
  // ignores case would put "a" ahead of "B" and fail here.
  EXPECT_EQ(store->Entries(),
            (std::vector<PrefsEntry>{{"B", 3}, {"_currentTask", "{}"}, {"a", 1}, {"b", "two"}}));
}

TEST(PrefsStoreTest, ValuesPersistAcrossReopenAndSaveCheckpointsIntoTheMainFile) {
  TempDirectory tmp;
  const std::string path = tmp / "prefs.db";
  auto store = PrefsStore::Open(path);
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->Path(), path);
  store->SetInt("_sessionsCount", 3);
  store->SetString("_activeLevel", "content/levels/level2.json");
  store->Save();

  // After Save the main file alone holds the data: a copy without the -wal must read it.
  const std::string copy = tmp / "copy.db";
  // The copy is taken while the store is still open, so the data can have reached the main file
  // through Save but not through the checkpoint that closing performs.
  fs::copy_file(path, copy);
  {
    auto fromCopy = PrefsStore::Open(copy);
    EXPECT_EQ(fromCopy->GetInt("_sessionsCount", 0), 3);
    EXPECT_EQ(fromCopy->GetString("_activeLevel", ""), "content/levels/level2.json");
  }
  store.reset();
  auto reopened = PrefsStore::Open(path);
  EXPECT_EQ(reopened->GetInt("_sessionsCount", 0), 3);
}

// The child writes, tells the parent, and is killed without any chance to clean up: what the set committed
// must be there when the file is opened again.
TEST(PrefsStoreTest, AValueWrittenBeforeSigkillIsThereAfterIt) {
  TempDirectory tmp;
  const std::string path = tmp / "prefs.db";
  // Each round opens the file the previous killed child left behind and writes new values, 100
  // coins up to 500, so a value surviving from an earlier round cannot pass for the current one.
  for (int round = 1; round <= 5; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      auto store = PrefsStore::Open(path);
      store->SetInt("_walletCoins", round * 100);
      store->SetString("AllPlayTime", "00:0" + std::to_string(round) + ":00");
      char done = 'w';
      // The byte goes out after both sets have returned, so the parent kills the child only once
      // the writes are done. If it cannot be sent, the child exits and the parent's read sees the
      // end of the pipe.
      if (write(pipeFds[1], &done, 1) != 1) _exit(2);
      // Waits here for SIGKILL, so the store's destructor does not run and nothing closes the
      // database in an orderly way.
      for (;;) pause();
    }
    // The parent has to drop its own write end: while it stayed open, a child that died early
    // would leave the read below blocked instead of returning 0.
    close(pipeFds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeFds[0], &signal, 1), 1);
    close(pipeFds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    auto store = PrefsStore::Open(path);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("_walletCoins", 0), round * 100) << "round " << round;
    EXPECT_EQ(store->GetString("AllPlayTime", ""), "00:0" + std::to_string(round) + ":00");
    // Recovering after the kill must be silent. The streamed text is evaluated only when the check
    // fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  }
}

std::string RealDatabaseBytes(const TempDirectory& tmp) {
  const std::string path = tmp / "source.db";
  {
    auto store = PrefsStore::Open(path);
    // 3000 values of 60 bytes are 180000 bytes before keys and overhead, well above the 100000 the
    // caller requires, so the file spans many pages and each cut below removes real content.
    for (int i = 0; i < 3000; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'v'));
  }
  return TempDirectory::ReadFile(path);  // closing checkpointed everything into the main file
}

TEST(PrefsStoreTest, ADamagedFileIsMovedAsideWithOneWarningAndAFreshStoreIsUsed) {
  TempDirectory tmp;
  const std::string real = RealDatabaseBytes(tmp);
  ASSERT_GT(real.size(), 100000u);
  std::string garbage(8192, '\0');
  // A fixed formula keeps the bytes the same on each run. The first one is 13, while a SQLite file
  // starts with 'S' (83), so the header cannot match.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919u + 13u) % 251u);
  std::string wrongSchema;
  {
    const std::string path = tmp / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // This file is a sound SQLite database whose prefs table has other columns than the store's
    // key and value. It shows that the schema is checked too, not just whether SQLite can read the
    // file.
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    wrongSchema = TempDirectory::ReadFile(path);
  }
  struct Case {
    const char* label;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage bytes", garbage},
      {"only part of the header", real.substr(0, 60)},
      {"truncated to one page", real.substr(0, 4096)},
      {"truncated to half", real.substr(0, real.size() / 2)},
      {"truncated by one page", real.substr(0, real.size() - 4096)},
      {"a table of that name that is not ours", wrongSchema},
      {"one byte", "x"},
      {"a line of text shorter than the header", "not a db\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory dir;
    const std::string path = dir / "prefs.db";
    TempDirectory::WriteFile(path, c.bytes);
    TempDirectory::WriteFile(path + "-wal", "stale log of the damaged store");

    LogCapture log;
    auto store = PrefsStore::Open(path);
    // An assertion rather than an expectation, because the lines after it index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    std::vector<std::string> aside = FilesStartingWith(dir.Path(), "prefs.db.corrupt-");
    ASSERT_GE(aside.size(), 2u) << "the store and its -wal (and the -shm SQLite made for it)";
    // Index 0 must be the store itself: its name ends with the timestamp, while its side files
    // carry a suffix after it. The -wal is then looked up under that same moved name, so the pair
    // stays together.
    EXPECT_TRUE(IsTimestampedName(aside[0], "prefs.db.corrupt-")) << aside[0];
    EXPECT_EQ(TempDirectory::ReadFile(dir / aside[0]), c.bytes) << "the old bytes are kept untouched";
    EXPECT_EQ(TempDirectory::ReadFile(dir / aside[0] + "-wal"), "stale log of the damaged store");
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(dir / aside[0]), std::string::npos) << log.Lines()[0].text;

    EXPECT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("_cargo", 4);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("_cargo", 0), 4);
    // Still the one warning from the first open: the replacement store opens again without being
    // taken for damage.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST(PrefsStoreTest, ASecondDamageInTheSameSecondKeepsTheFirstMovedFile) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  LogCapture log;
  TempDirectory::WriteFile(path, std::string(4096, 'A'));
  PrefsStore::Open(path).reset();
  TempDirectory::WriteFile(path, std::string(4096, 'B'));
  PrefsStore::Open(path).reset();
  std::vector<std::string> aside = FilesStartingWith(dir.Path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  // The contents are joined because the test does not fix which of the two names sorts first. It
  // also holds if the clock ticks over between the opens; what matters is that neither file
  // replaced the other.
  std::string contents = TempDirectory::ReadFile(dir / aside[0]) + TempDirectory::ReadFile(dir / aside[1]);
  EXPECT_NE(contents.find(std::string(4096, 'A')), std::string::npos);
  EXPECT_NE(contents.find(std::string(4096, 'B')), std::string::npos);
}

bool IsSymlinkTo(const std::string& path, const std::string& target) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling one still counts. With the error code a
  // missing path gives false instead of throwing, and read_symlink is then skipped.
  return fs::is_symlink(fs::symlink_status(path, ec)) && fs::read_symlink(path, ec).string() == target;
}

// What a link may point at must never be read as the store, changed in mode or written into: as root that
// could be any file of the system.
TEST(PrefsStoreTest, ALinkOrSpecialFileUnderTheStoreNamesIsMovedAsideNeverFollowed) {
  struct Case {
    const char* label;
    const char* name;  // what stands there instead of a regular file
    enum { LinkToDatabase, LinkToNothing, LinkToTextFile, Fifo } what;
  };
  const Case cases[] = {
      {"the store is a link to another database", "prefs.db", Case::LinkToDatabase},
      {"the store is a dangling link", "prefs.db", Case::LinkToNothing},
      {"the store is a named pipe", "prefs.db", Case::Fifo},
      {"the -wal is a link to a system file", "prefs.db-wal", Case::LinkToTextFile},
      {"the -shm is a link to a database", "prefs.db-shm", Case::LinkToDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory dir;
    const std::string path = dir / "prefs.db";
    fs::create_directory(dir / "elsewhere");
    // For the -wal and -shm cases a proper store is made and closed first, so the side file is the
    // one thing wrong with the set.
    if (std::string(c.name) != "prefs.db") PrefsStore::Open(path)->SetInt("_walletCoins", 5);
    std::string target = dir / "elsewhere/target";
    if (c.what == Case::LinkToDatabase) {
      target += ".db";
      PrefsStore::Open(target)->SetInt("_walletCoins", 999);
      // Wider than the store's own 0600 on purpose: if opening tightened the mode through the
      // link, the 0644 check further down would fail.
      ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    } else if (c.what == Case::LinkToTextFile) {
      TempDirectory::WriteFile(target, "root:x:0:0:root:/root:/bin/bash\n");
      ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    }
    const std::string planted = dir / c.name;
    if (c.what == Case::Fifo)
      ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0);
    else
      fs::create_symlink(target, planted);
    // Reads the target and not the planted name, since opening a named pipe for reading would
    // block until a writer came.
    const std::string targetBytes = TempDirectory::ReadFile(target);

    LogCapture log;
    auto store = PrefsStore::Open(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("not a regular file"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("moved it to"), std::string::npos) << log.Lines()[0].text;

    std::vector<std::string> aside = FilesStartingWith(dir.Path(), "prefs.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    // Carries the side file's suffix over to the moved name: "prefs.db-wal" minus the 8 characters
    // of "prefs.db" leaves "-wal", while the store itself leaves nothing. As index 0 has to be the
    // bare name, the main file must have moved along with a bad side file.
    const std::string movedName = dir / aside[0] + std::string(c.name).substr(std::string("prefs.db").size());
    if (c.what == Case::Fifo) {
      struct stat st {};
      // lstat does not follow links, so this and the later check of the store's path judge what
      // really stands there.
      ASSERT_EQ(lstat(movedName.c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
      EXPECT_TRUE(IsSymlinkTo(movedName, target)) << "the link itself is moved: " << movedName;
      EXPECT_EQ(TempDirectory::ReadFile(target), targetBytes) << "the target is untouched";
      if (c.what == Case::LinkToNothing)
        EXPECT_FALSE(fs::exists(target)) << "nothing is created where the link pointed";
      else
        EXPECT_EQ(ModeOf(target), 0644u);
    }

    EXPECT_FALSE(store->IsInMemory());
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    store->SetInt("_cargo", 2);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("_cargo", 0), 2);
    if (c.what == Case::LinkToDatabase) {
      EXPECT_EQ(PrefsStore::Open(target)->GetInt("_walletCoins", 0), 999);
    }
  }
}

// Ends the connection without a checkpoint, as a killed game leaves it: the newest commits are only in the
// -wal.
void WriteLeavingTheWal(const std::string& path, int coins) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally copies the -wal into the main file and deletes it. This
  // setting stops the copying and the persist flag below stops the deletion; the caller needs
  // both.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int persist = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  // An UPDATE changes existing rows and succeeds even when none match, so the caller must have
  // stored _walletCoins beforehand.
  const std::string sql = "UPDATE prefs SET value = " + std::to_string(coins) + " WHERE key = '_walletCoins'";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The write bit of the owner decides, not whether a write would work: the tests run as root, whom the kernel
// lets write any file, and a player who marks the save read-only means it whoever runs the game.
TEST(PrefsStoreTest, AReadOnlySaveIsPlayedFromAndNeverMovedOrChanged) {
  struct Case {
    const char* label;
    mode_t mode;
    bool newestInWal;
  };
  const Case cases[] = {
      {"owner read only", 0400, false},
      {"read only for all", 0444, false},
      {"newest values still in the -wal", 0400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory dir;
    const std::string path = dir / "prefs.db";
    {
      auto store = PrefsStore::Open(path);
      store->SetInt("_walletCoins", 40);
      store->SetString("AllPlayTime", "01:02:03");
    }
    if (c.newestInWal) {
      WriteLeavingTheWal(path, 41);
      ASSERT_TRUE(fs::exists(path + "-wal"));
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const std::string bytes = TempDirectory::ReadFile(path);
    const std::string walBytes = TempDirectory::ReadFile(path + "-wal");

    LogCapture log;
    auto store = PrefsStore::Open(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("progress will not be kept"), std::string::npos)
        << log.Lines()[0].text;
    // In the third case the main file still says 40 and only the -wal says 41, so reading the main
    // file alone would show the older value.
    EXPECT_EQ(store->GetInt("_walletCoins", 0), c.newestInWal ? 41 : 40);
    EXPECT_EQ(store->GetString("AllPlayTime", ""), "01:02:03");
    store->SetInt("_walletCoins", 7);  // the run still plays on with what it changes
    EXPECT_EQ(store->GetInt("_walletCoins", 0), 7);
    store->Save();
    store.reset();
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty());
    // Compared after the run has set 7 coins, saved and closed, so this proves that none of it
    // reached the disk.
    EXPECT_EQ(TempDirectory::ReadFile(path), bytes);
    EXPECT_EQ(TempDirectory::ReadFile(path + "-wal"), walBytes);
    EXPECT_EQ(ModeOf(path), c.mode);
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("_walletCoins", 0), c.newestInWal ? 41 : 40);
  }
}

// Runs `body` in a child process (as `uid` when it is not -1, with files limited to `fileSizeLimit` bytes
// when that is not -1) and returns its exit code; the store's checks run there and report through it.
int InChild(uid_t uid, long fileSizeLimit, const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing the process
      struct rlimit limit {
        static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)
      };
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The group is changed first because after setuid the process no longer has the right to
    // change it. Exit code 100 marks a failed switch, apart from the small codes the checks
    // return.
    if (uid != static_cast<uid_t>(-1) && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(100);
    // _exit ends the child without running the test program's exit handlers or returning into the
    // test framework. Expectations failing in the child would not reach the parent, hence the
    // integer result.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // 200 means the child did not exit by itself, for example because a signal ended it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// What a child reports: 0 when the store played from the save read-only with the one line, else which
// check failed.
int PlayedReadOnly(const std::string& path, int coins) {
  LogCapture log;
  auto store = PrefsStore::Open(path);
  // A save that cannot be written is played from memory. An empty fallback store would pass this
  // check too; the coin count on the next line tells the two apart.
  if (!store->IsInMemory()) return 1;
  if (store->GetInt("_walletCoins", 0) != coins) return 2;
  if (log.Lines().size() != 1 || log.Lines()[0].level != LogLevel::Warning) return 3;
  if (log.Lines()[0].text.find("progress will not be kept") == std::string::npos) return 4;
  return 0;
}

TEST(PrefsStoreTest, AnotherUsersSaveIsPlayedFromReadOnlyOrLeftAloneButNeverMovedAside) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a save that belongs to another user";
  const uid_t nobody = 65534;
  for (mode_t mode : {0644, 0600}) {
    SCOPED_TRACE(mode == 0644 ? "readable" : "unreadable");
    TempDirectory dir;
    // Renaming a file needs write access to its folder, not to the file. With 0777 the child could
    // move the save, so finding it in place says something about the store.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);  // a shared folder
    const std::string path = dir / "prefs.db";
    PrefsStore::Open(path)->SetInt("_walletCoins", 40);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    const std::string bytes = TempDirectory::ReadFile(path);
    const int code = InChild(nobody, -1, [&] {
      if (mode == 0644) return PlayedReadOnly(path, 40);
      LogCapture log;
      auto store = PrefsStore::Open(path);
      // With mode 0600 the other user cannot read the save at all, so the store starts empty and
      // reports an error rather than the read-only warning. Codes 5 and 6 continue after the 1 to
      // 4 of PlayedReadOnly.
      if (!store->IsInMemory() || store->GetInt("_walletCoins", 0) != 0) return 5;
      return log.Count(LogLevel::Error) == 1 && log.Count(LogLevel::Warning) == 0 ? 0 : 6;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty());
    EXPECT_EQ(TempDirectory::ReadFile(path), bytes);
  }
}

TEST(PrefsStoreTest, ASaveOnAFullDiskIsPlayedFromReadOnlyNotReplacedByAFreshGame) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  PrefsStore::Open(path)->SetInt("_walletCoins", 40);
  const std::string bytes = TempDirectory::ReadFile(path);
  // No file may grow: SQLite cannot make its -wal and -shm, as on a disk with no room left.
  EXPECT_EQ(InChild(static_cast<uid_t>(-1), 0, [&] { return PlayedReadOnly(path, 40); }), 0);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty());
  EXPECT_EQ(TempDirectory::ReadFile(path), bytes);
  // The size limit was set in the child alone, so this open runs under normal conditions and shows
  // the save intact.
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("_walletCoins", 0), 40);
}

TEST(PrefsStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  // SQLite takes a zero-length file for a new, empty database, unlike the one-byte file in the
  // damage test, which is moved aside.
  TempDirectory::WriteFile(path, "");
  LogCapture log;
  auto store = PrefsStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty());
}

TEST(PrefsStoreTest, WithoutAUsableFileTheRunGoesOnInMemoryWithOneError) {
  TempDirectory dir;
  // Two ways to have no usable file: the parent folder does not exist, and the path is itself a
  // folder. The last check confirms that the store does not create the missing folder.
  const std::string paths[] = {dir / "missing-dir/prefs.db", dir.Path()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    LogCapture log;
    auto store = PrefsStore::Open(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos);
    EXPECT_TRUE(store->IsInMemory());
    store->SetInt("_walletCoins", 12);
    EXPECT_EQ(store->GetInt("_walletCoins", 0), 12);
    store->Save();
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(dir / "missing-dir"));
}

// Holds a lock from another connection, as a second copy of the game would: the write lock, or with
// `allAccess` the whole file (exclusive locking mode), which keeps even readers out.
class ForeignLock {
 public:
  ForeignLock(const std::string& path, bool allAccess) {
    sqlite3_open(path.c_str(), &_db);
    // Has to come before the transaction, so that the connection takes its locks in this mode. In
    // WAL mode BEGIN EXCLUSIVE alone keeps out other writers but still lets readers in.
    if (allAccess) sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~ForeignLock() {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
  }

 private:
  sqlite3* _db = nullptr;
};

TEST(PrefsStoreTest, ALockedStoreIsLeftInPlaceNotMovedAside) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  PrefsStore::Open(path)->SetInt("_walletCoins", 77);
  LogCapture log;
  {
    ForeignLock lock(path, /*allAccess=*/true);
    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty());
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("_walletCoins", 0), 77);
}

TEST(PrefsStoreTest, FailingWritesLogOnceUntilAWriteSucceeds) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  // Opened before the lock is taken, so the failures come from the sets and not from opening the
  // store.
  auto store = PrefsStore::Open(path);
  LogCapture log;
  {
    ForeignLock lock(path, /*allAccess=*/false);
    store->SetInt("_walletCoins", 1);  // each waits out the busy timeout, then gives up
    store->SetInt("_walletCoins", 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  store->SetInt("_walletCoins", 3);
  EXPECT_EQ(store->GetInt("_walletCoins", 0), 3);
  // The successful write adds no line of its own, so the single error from the locked phase is all
  // there is.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("_walletCoins"), std::string::npos) << log.Lines()[0].text;
}

TEST(PrefsStoreTest, TheStoreAndItsLogFilesAreUserOnly) {
  TempDirectory dir;
  const std::string path = dir / "prefs.db";
  TempDirectory::WriteFile(path, "");
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);  // an older, too open file is tightened
  auto store = PrefsStore::Open(path);
  store->SetInt("_cargo", 1);
  EXPECT_EQ(ModeOf(path), 0600u);
  // The side files are checked while the store is open, because SQLite normally removes them when
  // the last connection closes.
  EXPECT_EQ(ModeOf(path + "-wal"), 0600u);
  EXPECT_EQ(ModeOf(path + "-shm"), 0600u);

  const std::string fresh = dir / "fresh.db";
  // With the mask cleared, nothing trims the mode of new files, so the 0600 must come from the
  // store itself. The mask belongs to the whole process and is put back right after the store has
  // closed.
  mode_t oldMask = umask(0);
  PrefsStore::Open(fresh)->SetInt("_cargo", 1);
  umask(oldMask);
  EXPECT_EQ(ModeOf(fresh), 0600u);
}

}  // namespace
}  // namespace skyrend
