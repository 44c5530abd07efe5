/*
 * Checks how the data directory is chosen and how it is created. Resolve is tested against a table
 * of settings, with the environment replaced for each case by ScopedEnvironment; Ensure is tested
 * on real directories below a temporary one. The environment and the umask belong to the whole
 * process, so the tests put both back.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;

// Sets the variables a case needs and puts the old values back afterwards.
class ScopedEnvironment {
 public:
  // An empty optional means the variable is unset. The old value is copied into a string before
  // Apply, as setenv may invalidate the pointer that getenv returned.
  explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
      Apply(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : _saved) Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> _saved;
};

// Follows links. EXPECT is used because ASSERT cannot leave a function that returns a value; if
// stat fails the mode reads as 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

struct ResolveCase {
  const char* label;
  std::optional<std::string> cli;
  std::optional<std::string> dataDir, xdg, home;
  std::string expected;
};

TEST(DataDirectoryTest, ResolveTakesTheFirstUsableSource) {
  // The command line and SKYREND_DATA_DIR are taken as they are; XDG_DATA_HOME gets /skyrend added
  // and HOME gets /.local/share/skyrend. A trailing slash is not doubled: /xdg/ gives
  // /xdg/skyrend.
  const ResolveCase cases[] = {
      {"command line wins", "/cli/dir", "/env/dir", "/xdg", "/home/u", "/cli/dir"},
      {"empty command line is unset", "", "/env/dir", "/xdg", "/home/u", "/env/dir"},
      {"game variable next", std::nullopt, "/env/dir", "/xdg", "/home/u", "/env/dir"},
      {"empty game variable is unset", std::nullopt, "", "/xdg", "/home/u", "/xdg/skyrend"},
      {"XDG data home", std::nullopt, std::nullopt, "/xdg/", "/home/u", "/xdg/skyrend"},
      {"relative XDG data home is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
       "/home/u/.local/share/skyrend"},
      {"home last", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/skyrend"},
  };
  for (const ResolveCase& c : cases) {
    // Lives for one turn of the loop, so a case does not see the variables of the one before.
    ScopedEnvironment env({{"SKYREND_DATA_DIR", c.dataDir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
    EXPECT_EQ(DataDirectory::Resolve(c.cli), c.expected) << c.label;
  }
}

TEST(DataDirectoryTest, ResolveWithoutHomeVariableStillGivesAnAbsoluteUserPath) {
  ScopedEnvironment env(
      {{"SKYREND_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}});
  std::string dir = DataDirectory::Resolve(std::nullopt);
  EXPECT_EQ(dir.front(), '/') << dir;  // from the password database
  EXPECT_TRUE(dir.ends_with("/.local/share/skyrend")) << dir;
}

TEST(DataDirectoryTest, EnsureCreatesMissingParentsUserOnlyAndLeavesExistingOnesAlone) {
  TempDirectory tmp;
  std::string existing = tmp / "existing";
  ASSERT_EQ(mkdir(existing.c_str(), 0755), 0);
  // The mode given to mkdir is cut by the current umask; chmod is not, so the directory surely
  // starts at 0755.
  ASSERT_EQ(chmod(existing.c_str(), 0755), 0);
  mode_t oldMask = umask(0);  // the widest umask: modes must not depend on it
  std::string error;
  // The doubled and the trailing slash must not count as components of their own.
  bool ok = DataDirectory::Ensure(existing + "/a//b/c/", &error);
  // Restored before the ASSERT, which on failure would leave the test with the umask still 0.
  umask(oldMask);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ModeOf(existing), 0755u);
  for (const char* created : {"/a", "/a/b", "/a/b/c"})
    EXPECT_EQ(ModeOf(existing + created), 0700u) << created;
  EXPECT_TRUE(DataDirectory::Ensure(existing + "/a/b/c", &error)) << "an existing tree is fine";
}

TEST(DataDirectoryTest, EnsureNamesThePathAndReasonWhenItCannotCreate) {
  TempDirectory tmp;
  std::string file = tmp / "plain-file";
  TempDirectory::WriteFile(file, "x");
  std::string error;
  // The error names the component that is in the way, not the longer path that was asked for.
  EXPECT_FALSE(DataDirectory::Ensure(file + "/sub/dir", &error));
  EXPECT_EQ(error, file + ": exists and is not a directory");
  EXPECT_FALSE(DataDirectory::Ensure(file, &error));
  EXPECT_EQ(error, file + ": exists and is not a directory");
  EXPECT_FALSE(DataDirectory::Ensure("", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DataDirectory::Ensure(file + "/x", nullptr)) << "no error text wanted";
}

}  // namespace
}  // namespace skyrend
