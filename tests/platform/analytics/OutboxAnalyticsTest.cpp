/*
 * Runs the outbox against real files and reads back what it leaves there. Reports become JSON
 * lines in a buffer, and Flush or the destructor moves them to disk, so the tests use inner scopes
 * to force the last write before they look. A stepping clock makes the stamps predictable, and
 * LogCapture collects the warnings and errors that trouble with the file should produce. The
 * failure cases also lower a limit of the whole process, which a scoped guard puts back.
 */
#include "platform/analytics/OutboxAnalytics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;
using namespace std::chrono;

// 2026-12-23T01:03:41.123Z, stepping one millisecond per line so the order shows in the stamps.
OutboxAnalytics::Clock SteppingClock() {
  // The time lives behind a shared pointer so that copies of the lambda, such as one kept in a
  // clock object, advance one common time instead of each starting again at 41.123 s.
  auto next = std::make_shared<system_clock::time_point>(sys_days{2026y / 12 / 23} + 1h + 3min + 41s + 123ms);
  return [next] {
    auto now = *next;
    *next += 1ms;
    return now;
  };
}

// Splits the file at newlines. A final newline adds no empty entry, and a last line without one
// still counts, so the size is the number of records when each ends in a newline.
std::vector<std::string> Lines(const std::string& path) {
  std::istringstream in(TempDirectory::ReadFile(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(OutboxAnalyticsTest, EachReportIsOneJsonLineWithFieldsInInsertionOrder) {
  TempDirectory dir;
  const std::string path = OutboxAnalytics::PathIn(dir.Path());
  EXPECT_EQ(path, dir.Path() + "/analytics-outbox.jsonl");
  LogCapture log;
  OutboxAnalytics outbox(path, SteppingClock());
  // Initialize takes no stamp from the clock either: the first report below still gets .123.
  outbox.Initialize();
  AnalyticsFields soft{{"type", "Upgrade"}, {"name", "Health"}, {"amount", 20}};
  soft.Set("count", 3);
  outbox.NewProgressionEvent(ProgressionStatus::Start, "soft_spent", soft, false);
  outbox.ReportEvent("soft_spent", soft);
  outbox.ReportEvent("play_time", {{"elapsed_minutes", 10}});
  // The byte 0xff can't occur in valid UTF-8, so it is written as the replacement character
  // U+FFFD, the bytes ef bf bd. The newline is escaped as \n, which keeps the record on one
  // physical line.
  outbox.ReportEvent("quoted \"name\"", {{"text", "line\nbreak \xff"}});
  outbox.NewProgressionEvent(ProgressionStatus::Fail, "level_start", {}, true);
  UserProfile profile;
  profile.SetCustomNumber("session_count", 3);
  profile.SetCustomStringIfUndefined("reg_day", "23.12.26");
  // Profile numbers are stored as doubles and print with a decimal part, so -2 becomes -2.0, while
  // integer event fields such as amount stay 20.
  profile.SetCustomNumber("days_in_game", -2);
  profile.SetCustomNumber("current_soft", 1.5);
  outbox.ReportUserProfile(profile);
  outbox.Flush();

  const std::vector<std::string> expected = {
      R"({"service":"progression","event":"soft_spent","status":"start","merge":false,)"
      R"("fields":{"type":"Upgrade","name":"Health","amount":20,"count":3},"time":"2026-12-23T01:03:41.123Z"})",
      R"({"service":"events","event":"soft_spent","fields":{"type":"Upgrade","name":"Health","amount":20,"count":3},)"
      R"("time":"2026-12-23T01:03:41.124Z"})",
      R"({"service":"events","event":"play_time","fields":{"elapsed_minutes":10},"time":"2026-12-23T01:03:41.125Z"})",
      "{\"service\":\"events\",\"event\":\"quoted \\\"name\\\"\",\"fields\":{\"text\":\"line\\nbreak "
      "\xef\xbf\xbd\"},"
      "\"time\":\"2026-12-23T01:03:41.126Z\"}",
      R"({"service":"progression","event":"level_start","status":"fail","merge":true,"fields":{},)"
      R"("time":"2026-12-23T01:03:41.127Z"})",
      R"({"service":"profile","attributes":{"session_count":3.0,"reg_day":"23.12.26","days_in_game":-2.0,)"
      R"("current_soft":1.5},"time":"2026-12-23T01:03:41.128Z"})",
  };
  EXPECT_EQ(Lines(path), expected) << "Initialize writes nothing";
  // A run without trouble must log nothing, so the single-message checks in the tests below count
  // only real problems.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(OutboxAnalyticsTest, LinesWaitInTheBufferUntilFlushOrDestructionAndAppendToTheOutbox) {
  TempDirectory dir;
  const std::string path = dir / "outbox.jsonl";
  // The outbox must append to what an earlier run left, so this line has to come first in the
  // final contents.
  TempDirectory::WriteFile(path, "{\"earlier\":1}\n");
  {
    OutboxAnalytics outbox(path, SteppingClock());
    outbox.ReportEvent("level_start", {{"level", 1}});
    EXPECT_EQ(Lines(path).size(), 1u) << "a report must not touch the disk inside the frame";
    outbox.Flush();
    EXPECT_EQ(Lines(path).size(), 2u);
    // This report is never flushed explicitly; the closing brace destroys the outbox, and that
    // must write it.
    outbox.ReportEvent("level_start", {{"level", 2}});
  }
  std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"earlier\":1}");
  EXPECT_NE(lines[2].find("\"level\":2"), std::string::npos);
}

TEST(OutboxAnalyticsTest, ANewOutboxIsUserOnly) {
  TempDirectory dir;
  const std::string path = dir / "outbox.jsonl";
  // With a mask of 0 the file's mode comes from the outbox alone. The usual mask of 022 would hide
  // part of a mode that is too wide.
  mode_t oldMask = umask(0);
  { OutboxAnalytics outbox(path); }
  umask(oldMask);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Lowers the file size limit of the process for a scope; a write past it fails with EFBIG instead of the
// process getting SIGXFSZ.
class FileSizeLimit {
 public:
  // A soft limit may not exceed the hard one, so the requested size is capped at the hard limit.
  // Passing RLIM_INFINITY therefore raises the soft limit as far as it may go.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_old);
    // The signal is ignored before the limit is lowered, because its default action ends the
    // process at the first write past the limit.
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = _old;
    lowered.rlim_cur = std::min(bytes, _old.rlim_max);
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the handler returns, so at no moment is the lowered limit
    // active together with the default action.
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
  }
  // A copy would restore the old limit a second time, perhaps inside a scope that still relies on
  // the lowered one.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _old{};
  void (*_oldHandler)(int) = nullptr;
};

TEST(OutboxAnalyticsTest, ALinkOrPipeAtTheOutboxNameIsReplacedNeverWrittenThrough) {
  TempDirectory dir;
  const std::string path = dir / "analytics-outbox.jsonl";
  const std::string target = dir / "shadow";
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a named pipe" : "a link to another file");
    // The first pass leaves a regular file at the path, and mkfifo would fail with EEXIST on it.
    // When nothing is there, as in the first pass, remove simply returns false.
    std::filesystem::remove(path);
    TempDirectory::WriteFile(target, "not the outbox\n");
    if (fifo)
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink(target, path);
    LogCapture log;
    {
      OutboxAnalytics outbox(path, SteppingClock());
      outbox.ReportEvent("play_time", {{"elapsed_minutes", 1}});
      // Replacing the link or pipe is a recoverable event: the outbox goes on writing and logs a
      // warning, unlike the error in the next test.
      EXPECT_TRUE(outbox.IsWriting());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(TempDirectory::ReadFile(target), "not the outbox\n");
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The scope above has ended, so the buffered report is on disk, in the new file and not in the
    // target.
    EXPECT_EQ(Lines(path).size(), 1u);
  }
}

TEST(OutboxAnalyticsTest, AnOutboxThatCannotBeWrittenLogsOneErrorAndPlayGoesOn) {
  TempDirectory dir;
  struct Case {
    const char* label;
    std::string path;
    bool fileMayNotGrow;
  };
  const Case cases[] = {
      {"the path is a directory", dir.Path(), false},
      {"the directory is missing", dir / "missing/outbox.jsonl", false},
      {"a device stands at the name", "/dev/full", false},
      // The file size limit fails writes the way a full disk does.
      {"the file may not grow", dir / "outbox.jsonl", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The capture outlives the outbox, so a second message from its destructor would be counted
    // too.
    LogCapture log;
    {
      // Declared before the outbox and so destroyed after it: the outbox's last write still runs
      // under the lowered limit.
      FileSizeLimit limit(c.fileMayNotGrow ? 4096 : RLIM_INFINITY);
      OutboxAnalytics outbox(c.path);
      UserProfile profile;
      profile.SetCustomNumber("current_soft", 10);
      // Enough to overflow the buffer more than once between flushes.
      for (int frame = 0; frame < 20; ++frame) {
        // Each record is about 100 bytes, so 200 of them come to some 20 KB per frame, far past
        // the 4096 bytes allowed in the last case. The first frame is already enough to make it
        // fail.
        for (int i = 0; i < 200; ++i) outbox.ReportEvent("play_time", {{"elapsed_minutes", i}});
        outbox.NewProgressionEvent(ProgressionStatus::Start, "level_start", {{"level", frame}}, false);
        outbox.ReportUserProfile(profile);
        outbox.Flush();
      }
      // Once the file has failed, the outbox reports that it is no longer writing, yet all 20
      // frames of reports and flushes must pass without a crash or an exception.
      EXPECT_FALSE(outbox.IsWriting());
    }
    // Twenty flushes against a failing file still give one message, so a full disk can't flood the
    // log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.path), std::string::npos) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace skyrend
