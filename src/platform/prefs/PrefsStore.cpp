#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/DataFile.h"
#include "platform/Log.h"

namespace skyrend {

namespace {

// Resets a prepared statement when a call is done with it, so the next call finds it clean and no read
// transaction is left open.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

// A null pointer would bind SQL NULL, so an empty view still gets a real (empty) text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

std::optional<int> ColumnInt(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 value = sqlite3_column_int64(statement, column);
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> ColumnString(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

struct OpenAttempt {
  sqlite3* db = nullptr;
  // The file is there but is not a store we can use: moving it aside and starting afresh is the cure.
  // Anything else (missing directory, a lock held elsewhere, a full or failing disk) is left alone.
  bool damaged = false;
  // The file may be read but not written: it is played from and left exactly as it is.
  bool readOnly = false;
  std::string reason;
  // Another connection holds the file: what it reads now may be half written, so it is not copied.
  bool locked = false;
};

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int code) {
  const char* message = db ? sqlite3_errmsg(db) : nullptr;
  return fmt::format("{} (code {})", message && *message ? message : sqlite3_errstr(code), code);
}

OpenAttempt Fail(OpenAttempt attempt, int code, bool damaged) {
  attempt.reason = Describe(attempt.db, code);
  attempt.damaged = damaged || IsDamage(code);
  attempt.locked = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
  sqlite3_close_v2(attempt.db);
  attempt.db = nullptr;
  return attempt;
}

// Runs a statement that needs no parameters and returns the first column of its first row, if any.
int QuerySingle(sqlite3* db, const char* sql, std::string* firstColumn) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    if (firstColumn) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// Closing the last connection deletes the -wal, even of a file that turns out to be damaged; the -wal may
// hold its newest commits, so it is kept until the file has passed every check.
void KeepWalOnClose(sqlite3* db, bool keep) {
  int flag = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

constexpr char SqliteHeader[] = "SQLite format 3";  // with its NUL, the first 16 bytes of every database

// SQLite takes a file shorter than its header for an empty database and writes over it, so a stray byte or
// a short text file would be replaced without a word. Only an empty file is a fresh store.
bool StartsLikeADatabase(int fd) {
  char head[sizeof SqliteHeader] = {};
  ssize_t got = ::pread(fd, head, sizeof head, 0);
  return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, SqliteHeader, sizeof head) == 0;
}

bool CannotWrite(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

OpenAttempt OpenFile(const std::string& path) {
  OpenAttempt attempt;
  // SQLite resolves a link to the store itself and would open its target, and it opens the -wal and -shm by
  // name: anything under these names that is not a regular file is refused before SQLite sees it.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string kind = DataFile::NonRegularKind(path + suffix);
    if (kind.empty()) continue;
    attempt.reason = fmt::format("{}{} is {}, not a regular file", path, suffix, kind);
    // A directory is nothing a game could have written: it is not ours to move.
    attempt.damaged = kind != "a directory" || *suffix != '\0';
    return attempt;
  }

  struct stat st {};
  const bool existed = ::lstat(path.c_str(), &st) == 0;
  // The owner's write bit is how a player marks a save read-only. It is honoured even when the game runs as
  // root, which the kernel would let write anyway: the save is never changed, only read.
  if (existed && (st.st_mode & S_IWUSR) == 0) {
    attempt.readOnly = true;
    attempt.reason = "the file is read-only";
    return attempt;
  }
  // Creating the file ourselves fixes its mode; SQLite gives its -wal and -shm files the same one.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    int error = errno;
    attempt.reason = std::strerror(error);
    if (existed && CannotWrite(error)) {
      int readFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      if (readFd >= 0) {
        attempt.readOnly = true;
        attempt.reason = "cannot write it: " + attempt.reason;
        ::close(readFd);
        return attempt;
      }
      // Not even readable (another user's save, say): nothing to play from, but nothing damaged either.
      attempt.reason = "cannot read it: " + attempt.reason;
    }
    return attempt;
  }
  ::fstat(fd, &st);
  if (st.st_size > 0 && !StartsLikeADatabase(fd)) {
    ::close(fd);
    attempt.damaged = true;
    attempt.reason = "not a database (it does not start with the SQLite header)";
    return attempt;
  }
  ::fchmod(fd, 0600);  // also tightens a file left readable by an older run; fails harmlessly if not ours
  ::close(fd);
  const bool hadData = st.st_size > 0;

  int rc = sqlite3_open_v2(path.c_str(), &attempt.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, false);
  sqlite3_extended_result_codes(attempt.db, 1);
  sqlite3_busy_timeout(attempt.db, PrefsStore::BusyTimeoutMilliseconds);
  KeepWalOnClose(attempt.db, true);

  std::string mode;
  if ((rc = QuerySingle(attempt.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) {
    // A folder we may not write keeps SQLite from making the -wal and -shm: the save itself can still be
    // read.
    int primary = rc & 0xff;
    attempt.readOnly = hadData && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN);
    return Fail(std::move(attempt), rc, false);
  }
  if (mode != "wal")
    Log::Warning("prefs store {}: the file system refused WAL mode (journal mode is {}); writes stay atomic",
                 path, mode);
  // synchronous is a setting of the connection, not of the file: it has to be set on every open.
  if ((rc = QuerySingle(attempt.db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK)
    return Fail(std::move(attempt), rc, false);

  std::string verdict;
  if ((rc = QuerySingle(attempt.db, "PRAGMA quick_check(1)", &verdict)) != SQLITE_OK)
    return Fail(std::move(attempt), rc, false);
  if (verdict != "ok") {
    sqlite3_close_v2(attempt.db);
    attempt.db = nullptr;
    attempt.damaged = true;
    attempt.reason = "integrity check failed: " + verdict;
    return attempt;
  }
  if ((rc = QuerySingle(attempt.db,
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                        "WITHOUT ROWID",
                        nullptr)) != SQLITE_OK)
    return Fail(std::move(attempt), rc, false);
  return attempt;
}

// '%', '?' and '#' would end or change the file name inside an SQLite URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}

// Copies a save that cannot be written into a store in memory: the run plays from its values and the file
// stays exactly as it is. Without a -wal the main file holds everything, so it is opened as immutable and
// SQLite makes no -shm beside it (a folder we may not write would refuse one).
OpenAttempt CopyIntoMemory(const std::string& path, OpenAttempt attempt) {
  struct stat st {};
  // An empty -wal (left by a try that could not write, on a full disk) holds nothing.
  const bool hasWal = ::lstat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
  const std::string uri = "file:" + UriPath(path) + (hasWal ? "" : "?immutable=1");
  sqlite3* source = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &source,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
  auto fail = [&](int code) {
    attempt.reason = Describe(source, code);
    attempt.damaged = IsDamage(code);
    sqlite3_close_v2(source);
    sqlite3_close_v2(attempt.db);
    attempt.db = nullptr;
    return attempt;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(source, 1);
  std::string verdict;
  if ((rc = QuerySingle(source, "PRAGMA quick_check(1)", &verdict)) != SQLITE_OK) return fail(rc);
  if (verdict != "ok") {
    sqlite3_close_v2(source);
    attempt.damaged = true;
    attempt.reason = "integrity check failed: " + verdict;
    return attempt;
  }
  if ((rc = sqlite3_open_v2(":memory:", &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)) !=
      SQLITE_OK)
    return fail(rc);
  sqlite3_backup* backup = sqlite3_backup_init(attempt.db, "main", source, "main");
  if (backup == nullptr) return fail(sqlite3_errcode(attempt.db));
  sqlite3_backup_step(backup, -1);
  if ((rc = sqlite3_backup_finish(backup)) != SQLITE_OK) return fail(rc);
  sqlite3_close_v2(source);
  return attempt;
}

bool HasData(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Renames the store and its -wal/-shm to <path>.corrupt-<local time>, adding -2, -3 ... when a file of that
// name is already there. The -wal must go with it or SQLite would replay it into the fresh store.
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + ".corrupt-" + stamp;
  std::string aside = base;
  for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
    aside = fmt::format("{}-{}", base, n);

  if (::rename(path.c_str(), aside.c_str()) != 0) {
    *error = std::strerror(errno);
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string from = path + suffix;
    if (::rename(from.c_str(), (aside + suffix).c_str()) != 0 && errno != ENOENT) ::unlink(from.c_str());
  }
  return aside;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& dbPath) {
  OpenAttempt attempt = OpenFile(dbPath);
  std::string reason;
  if (attempt.db) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(attempt.db, dbPath));
    int rc = store->Prepare(&reason);
    if (rc == SQLITE_OK) {
      KeepWalOnClose(attempt.db, false);
      return store;
    }
    // SQLITE_ERROR here is a table called prefs that is not ours: the file is some other program's.
    attempt = OpenAttempt{nullptr, (rc & 0xff) == SQLITE_ERROR || IsDamage(rc), false, reason};
  }

  // A save that could not be opened for writing (a full disk, an I/O error, a folder we may not write) is
  // still the player's progress: if it can be read, it is played from rather than replaced by a fresh game.
  if (!attempt.db && !attempt.damaged && !attempt.readOnly && !attempt.locked && HasData(dbPath)) {
    attempt.readOnly = true;
    attempt.reason = "cannot write it: " + attempt.reason;
  }
  if (attempt.readOnly) {
    const std::string why = attempt.reason;
    attempt = CopyIntoMemory(dbPath, std::move(attempt));
    if (attempt.db) {
      std::unique_ptr<PrefsStore> store(new PrefsStore(attempt.db, ""));
      int rc = store->Prepare(&reason);
      if (rc == SQLITE_OK) {
        Log::Warning("prefs store {}: {}; playing from its saved values, but progress will not be kept",
                     dbPath, why);
        return store;
      }
      attempt = OpenAttempt{nullptr, (rc & 0xff) == SQLITE_ERROR || IsDamage(rc), false, reason};
    }
  }

  if (attempt.damaged) {
    std::string moveError;
    std::optional<std::string> aside = MoveAside(dbPath, &moveError);
    if (!aside) {
      Log::Error(
          "prefs store {}: {}; it could not be moved aside ({}); this run keeps its prefs in memory only",
          dbPath, attempt.reason, moveError);
      return OpenInMemory();
    }
    Log::Warning("prefs store {}: {}; moved it to {} and started a fresh store", dbPath, attempt.reason,
                 *aside);
    attempt = OpenFile(dbPath);
    if (attempt.db) {
      std::unique_ptr<PrefsStore> store(new PrefsStore(attempt.db, dbPath));
      if (store->Prepare(&reason) == SQLITE_OK) {
        KeepWalOnClose(attempt.db, false);
        return store;
      }
      attempt.reason = reason;
    }
  }

  Log::Error("prefs store {}: cannot be opened ({}); this run keeps its prefs in memory only", dbPath,
             attempt.reason);
  return OpenInMemory();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefsStore> store(new PrefsStore(rc == SQLITE_OK ? db : nullptr, ""));
  if (rc != SQLITE_OK) sqlite3_close_v2(db);
  std::string reason = sqlite3_errstr(rc);
  if (rc == SQLITE_OK)
    rc = QuerySingle(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr);
  if (rc == SQLITE_OK) rc = store->Prepare(&reason);
  // Only an exhausted heap gets here; every call then answers its default.
  if (rc != SQLITE_OK)
    Log::Error("prefs store in memory: cannot be created ({}); reads give their defaults", reason);
  return store;
}

PrefsStore::PrefsStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

PrefsStore::~PrefsStore() {
  // A group still open here was cut short; closing the connection drops it, as a crash would.
  for (sqlite3_stmt* statement : {_select, _upsert, _delete, _all, _begin, _commit, _rollback})
    sqlite3_finalize(statement);
  sqlite3_close_v2(_db);
}

int PrefsStore::Prepare(std::string* reason) {
  if (_db == nullptr) return SQLITE_CANTOPEN;
  struct Wanted {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&_select, "SELECT value FROM prefs WHERE key = ?1"},
      {&_upsert,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&_delete, "DELETE FROM prefs WHERE key = ?1"},
      {&_all, "SELECT key, value FROM prefs ORDER BY key"},
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
  };
  for (const Wanted& w : wanted) {
    int rc = sqlite3_prepare_v3(_db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
    if (rc != SQLITE_OK) {
      *reason = Describe(_db, rc);
      return rc;
    }
  }
  return SQLITE_OK;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
  if (_select == nullptr) return defaultValue;
  StatementUse use(_select);
  int rc = BindText(_select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(_select);
  if (rc == SQLITE_ROW) return ColumnInt(_select, 0).value_or(defaultValue);
  if (rc != SQLITE_DONE) ReportFailure("read", key, rc);
  return defaultValue;
}

PrefsStore::RawInt PrefsStore::GetRawInt(std::string_view key) {
  RawInt raw;
  if (_select == nullptr) return raw;
  StatementUse use(_select);
  int rc = BindText(_select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(_select);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_type(_select, 0) == SQLITE_INTEGER) {
      raw.kind = RawInt::Kind::Number;
      raw.number = sqlite3_column_int64(_select, 0);
    } else {
      raw.kind = RawInt::Kind::Other;
    }
    return raw;
  }
  if (rc != SQLITE_DONE) ReportFailure("read", key, rc);
  return raw;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  if (!MayWrite(key) || _upsert == nullptr) return;
  StatementUse use(_upsert);
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(_upsert, 2, value);
  if (rc != SQLITE_OK) return ReportFailure("write", key, rc);
  Write(_upsert, "write", key);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (_select == nullptr) return std::string(defaultValue);
  StatementUse use(_select);
  int rc = BindText(_select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(_select);
  if (rc == SQLITE_ROW) {
    if (auto value = ColumnString(_select, 0)) return std::move(*value);
    return std::string(defaultValue);
  }
  if (rc != SQLITE_DONE) ReportFailure("read", key, rc);
  return std::string(defaultValue);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!MayWrite(key) || _upsert == nullptr) return;
  StatementUse use(_upsert);
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = BindText(_upsert, 2, value);
  if (rc != SQLITE_OK) return ReportFailure("write", key, rc);
  Write(_upsert, "write", key);
}

bool PrefsStore::HasKey(std::string_view key) {
  if (_select == nullptr) return false;
  StatementUse use(_select);
  int rc = BindText(_select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(_select);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReportFailure("read", key, rc);
  return false;
}

void PrefsStore::DeleteKey(std::string_view key) {
  if (!MayWrite(key) || _delete == nullptr) return;
  StatementUse use(_delete);
  int rc = BindText(_delete, 1, key);
  if (rc != SQLITE_OK) return ReportFailure("delete", key, rc);
  Write(_delete, "delete", key);
}

void PrefsStore::Save() {
  if (_db == nullptr) return;
  // A checkpoint cannot run while this connection holds the write lock.
  if (_transactionDepth > 0) {
    _saveOnCommit = true;
    return;
  }
  // With synchronous=NORMAL a full checkpoint syncs the WAL, copies it into the database and syncs that too.
  int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) return ReportFailure("save", "", rc);
  _failing = false;
}

std::vector<PrefsEntry> PrefsStore::Entries() {
  std::vector<PrefsEntry> entries;
  if (_all == nullptr) return entries;
  StatementUse use(_all);
  int rc;
  while ((rc = sqlite3_step(_all)) == SQLITE_ROW) {
    std::optional<std::string> key = ColumnString(_all, 0);
    if (!key) continue;
    // Only this class writes the file, so other value types mean outside edits; they are left out.
    if (auto number = ColumnInt(_all, 1))
      entries.push_back({std::move(*key), *number});
    else if (auto text = ColumnString(_all, 1))
      entries.push_back({std::move(*key), std::move(*text)});
  }
  if (rc != SQLITE_DONE) ReportFailure("list", "", rc);
  return entries;
}

void PrefsStore::AfterCommit(InlineFunction<void()> reaction) {
  if (!reaction) return;
  if (_transactionDepth == 0) {
    reaction();
    return;
  }
  _afterCommit.push_back(std::move(reaction));
}

void PrefsStore::BeginTransaction() {
  if (_transactionDepth++ > 0) return;
  _transactionBroken = false;
  _saveOnCommit = false;
  _afterCommit.clear();
  if (_begin == nullptr) return;
  StatementUse use(_begin);
  int rc = sqlite3_step(_begin);
  if (rc != SQLITE_DONE) {
    // Without the group's own transaction every write would commit alone: refuse them all instead.
    ReportFailure("begin a group", "", rc);
    _transactionBroken = true;
  }
}

void PrefsStore::EndTransaction(bool commit) {
  if (_transactionDepth == 0 || --_transactionDepth > 0) return;
  const bool keep = commit && !_transactionBroken;
  const bool open = _db != nullptr && sqlite3_get_autocommit(_db) == 0;
  // A store without a database keeps nothing anyway; its callers still hear of what they did.
  bool committed = keep && !open;
  if (keep && open) {
    StatementUse use(_commit);
    int rc = sqlite3_step(_commit);
    committed = rc == SQLITE_DONE;
    if (!committed) ReportFailure("commit", "", rc);
  }
  if (!committed && open) {
    StatementUse use(_rollback);
    sqlite3_step(_rollback);
  }
  std::vector<InlineFunction<void()>> reactions;
  reactions.swap(_afterCommit);
  const bool save = _saveOnCommit;
  _saveOnCommit = false;
  _transactionBroken = false;
  if (!committed) return;
  if (save) Save();
  for (auto& reaction : reactions) reaction();
  // Hand the buffer back so the next group does not allocate.
  reactions.clear();
  if (_afterCommit.empty()) _afterCommit.swap(reactions);
}

bool PrefsStore::MayWrite(std::string_view key) {
  // After a failure the group is lost; a later write on its own would store part of it (SQLite may already
  // have ended the transaction, and the write would commit alone).
  if (_transactionDepth > 0 && _transactionBroken) return false;
  if (_writesUntilFault <= 0 || --_writesUntilFault > 0) return true;
  _faultFired = true;
  if (_atFault) _atFault();
  // As a write that failed: the group it belongs to is lost, even if the throw is caught inside it.
  if (_transactionDepth > 0) _transactionBroken = true;
  throw PrefsWriteFault(fmt::format("the store was set to fail at the write of \"{}\"", key));
}

bool PrefsStore::Write(sqlite3_stmt* statement, const char* operation, std::string_view key) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    ReportFailure(operation, key, rc);
    if (_transactionDepth > 0) _transactionBroken = true;
    return false;
  }
  _failing = false;
  return true;
}

void PrefsStore::ReportFailure(const char* operation, std::string_view key, int code) {
  if (_failing) return;
  _failing = true;
  Log::Error(
      "prefs store {}: {} of \"{}\" failed: {}; further failures are not logged until a write succeeds",
      _path.empty() ? "(memory)" : _path, operation, key, Describe(_db, code));
}

}  // namespace skyrend
