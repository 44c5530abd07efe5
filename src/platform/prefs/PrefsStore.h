#pragma once
// The persistent key-value store of the game: 32-bit integers and strings by string key, on SQLite.
//
// Every set and delete is its own committed transaction in WAL mode, so a value is on disk (in the OS's
// hands) when the call returns and survives the process being killed; Save() additionally forces the data
// through to the storage device. Opening never fails: a damaged file (or anything under its names that is
// not a regular file, such as a symbolic link) is moved aside and a fresh store is used; a save that can be
// read but not written (read-only, another user's, on a full or failing disk) is copied into memory and
// played from, and the file is left as it is; when no file can be used at all (not even read, or locked by
// another connection) the store lives in memory for the run. Only damage moves a file aside. Failures are
// logged, never thrown, so play goes on. Main thread only.
//
// Values that only mean something together are written inside one PrefsTransaction: a crash, a kill or a
// failed write part-way leaves the store as it was before the group, never with half of it.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InlineFunction.h"
#include "platform/prefs/PrefsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace skyrend {

// What a store set to fail at a given write throws in place of that write (tests stand in for a crash).
class PrefsWriteFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PrefsStore {
 public:
  // How long a call waits for a lock held by another connection before it gives up.
  static constexpr int BusyTimeoutMilliseconds = 1000;

  static std::unique_ptr<PrefsStore> Open(const std::string& dbPath);
  // A store that keeps nothing beyond its own lifetime (tests, and the fallback of Open).
  static std::unique_ptr<PrefsStore> OpenInMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key that is absent, or holds the other type, reads as the default.
  int GetInt(std::string_view key, int defaultValue);
  void SetInt(std::string_view key, int value);
  // What an integer key holds as it is on disk: nothing, a number of any 64-bit size, or another type.
  struct RawInt {
    enum class Kind { Absent, Number, Other };
    Kind kind = Kind::Absent;
    long long number = 0;
  };
  RawInt GetRawInt(std::string_view key);
  std::string GetString(std::string_view key, std::string_view defaultValue);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  // Inside a transaction the flush waits for its commit.
  void Save();

  // Runs `reaction` once what has been written is committed: at once outside a transaction, after the
  // outermost one commits inside it, never when it rolls back. For news of a stored value (analytics) that
  // must not go out for a value that was not kept.
  void AfterCommit(InlineFunction<void()> reaction);
  bool InTransaction() const { return _transactionDepth > 0; }

  // For tests: the `nth` set or delete from now on throws PrefsWriteFault instead of writing (0 turns it
  // off); `atFault` runs first, at the moment a crash there would stop the game.
  void FailAtWrite(int nth, InlineFunction<void()> atFault = {}) {
    _writesUntilFault = nth;
    _faultFired = false;
    _atFault = std::move(atFault);
  }
  bool FaultFired() const { return _faultFired; }

  // Every key in byte order of the key, for a dump of the state.
  std::vector<PrefsEntry> Entries();

  // The file behind the store; empty when it lives in memory.
  const std::string& Path() const { return _path; }
  bool IsInMemory() const { return _path.empty(); }

 private:
  friend class PrefsTransaction;

  PrefsStore(sqlite3* db, std::string path);
  void BeginTransaction();
  void EndTransaction(bool commit);
  bool MayWrite(std::string_view key);
  // Returns an SQLite result code.
  int Prepare(std::string* reason);
  bool Write(sqlite3_stmt* statement, const char* operation, std::string_view key);
  void ReportFailure(const char* operation, std::string_view key, int code);

  sqlite3* _db;
  std::string _path;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _all = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  int _transactionDepth = 0;
  // A write inside the transaction failed: committing the rest would store half a group.
  bool _transactionBroken = false;
  bool _saveOnCommit = false;
  std::vector<InlineFunction<void()>> _afterCommit;
  int _writesUntilFault = 0;
  bool _faultFired = false;
  InlineFunction<void()> _atFault;
  // Set by a failed call and cleared by a successful write, so a broken disk logs one line, not one a frame.
  bool _failing = false;
};

}  // namespace skyrend
