/*
 * Puts five different things at the log's path, one per pass, then opens the log there, writes one
 * line, closes it and inspects the disk. Each pass has its own temporary directory, so nothing
 * carries over between cases. The flags in the final checks are derived from the case, so both the
 * presence and the absence of old text and of the warning are checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;
namespace fs = std::filesystem;

// Whatever stands at the log's name, the game appends to a regular, user-only file there and writes nothing
// through a link.
TEST(LogFileTest, TheLogIsAUserOnlyRegularFileAndNeverWrittenThroughALink) {
  enum class Before { Nothing, OldLog, LinkToFile, DanglingLink, Fifo };
  struct Case {
    const char* label;
    Before before;
  };
  const Case cases[] = {
      {"no log yet", Before::Nothing},
      {"a log of an earlier run, too open", Before::OldLog},
      {"a link to a system file", Before::LinkToFile},
      {"a link to nothing", Before::DanglingLink},
      {"a named pipe", Before::Fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory dir;
    const std::string path = dir / "skyrend.log";
    const std::string target = dir / "passwd";
    if (c.before == Before::OldLog) {
      TempDirectory::WriteFile(path, "[info] earlier run\n");
      ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    }
    if (c.before == Before::LinkToFile) {
      TempDirectory::WriteFile(target, "root:x:0:0\n");
      ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    }
    // Both link cases point at the same target name, but only LinkToFile has created that file. In
    // the dangling case a target that exists afterwards would prove a write through the link.
    if (c.before == Before::LinkToFile || c.before == Before::DanglingLink) fs::create_symlink(target, path);
    if (c.before == Before::Fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }

    const mode_t oldMask = umask(0);  // a file made with the umask's leave would be 0666
    LogCapture quiet;
    const bool opened = Log::OpenFile(path);
    // The mask belongs to the whole process. It is restored before the ASSERT, which returns from
    // the test on failure and would otherwise leave later tests with a mask of 0.
    umask(oldMask);
    ASSERT_TRUE(opened);
    Log::Info("a line of this run");
    Log::CloseFile();

    struct stat st {};
    // lstat does not follow links, so a link left at the path would fail the regular-file check
    // instead of passing on its target's account.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask 07777 also covers the setuid, setgid and sticky bits, so none of these may be set
    // either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const std::string text = TempDirectory::ReadFile(path);
    EXPECT_NE(text.find("[info] a line of this run\n"), std::string::npos) << text;
    EXPECT_EQ(text.starts_with("[info] earlier run\n"), c.before == Before::OldLog)
        << "an old log is appended to";
    const bool replaced = c.before != Before::Nothing && c.before != Before::OldLog;
    EXPECT_EQ(quiet.Contains("replaced it with a new log"), replaced);
    if (c.before == Before::LinkToFile) {
      // Neither the contents nor the mode of the link's target may change; a chmod through the
      // link would turn 0644 into 0600.
      EXPECT_EQ(TempDirectory::ReadFile(target), "root:x:0:0\n");
      EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
    }
    if (c.before == Before::DanglingLink) {
      EXPECT_FALSE(fs::exists(target));
    }
  }
}

}  // namespace
}  // namespace skyrend
