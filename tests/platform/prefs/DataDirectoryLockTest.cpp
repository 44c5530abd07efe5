/*
 * Checks that one holder at a time can take the lock on a data directory, that the lock file names
 * the holder's process id, and that a symbolic link in the file's place is not followed. Acquire
 * returns null and fills the error text while another holder lives; dropping the returned object
 * releases the lock.
 */
#include "platform/prefs/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

using testing::TempDirectory;

TEST(DataDirectoryLockTest, TheLockIsHeldUntilItsOwnerGoesAndNamesTheHolder) {
  TempDirectory dir;
  std::string error;
  auto held = DataDirectoryLock::Acquire(dir.Path(), &error);
  ASSERT_NE(held, nullptr) << error;
  EXPECT_EQ(TempDirectory::ReadFile(dir / "skyrend.lock"), std::to_string(getpid()) + "\n");
  struct stat st {};
  // lstat looks at the name itself, so the mode of a link's target could not pass for that of the
  // lock file.
  ASSERT_EQ(lstat((dir / "skyrend.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // flock conflicts between open files, so a second taker in the same process stands for another game.
  EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path(), &error), nullptr);
  EXPECT_NE(error.find(dir.Path()), std::string::npos) << error;
  EXPECT_NE(error.find("pid " + std::to_string(getpid())), std::string::npos) << error;

  held.reset();
  EXPECT_NE(DataDirectoryLock::Acquire(dir.Path(), &error), nullptr) << error;
}

TEST(DataDirectoryLockTest, ALinkAtTheLockNameIsReplacedNotFollowed) {
  TempDirectory dir;
  const std::string target = dir / "elsewhere";
  TempDirectory::WriteFile(target, "keep\n");
  std::filesystem::create_symlink(target, dir / "skyrend.lock");
  std::string error;
  auto held = DataDirectoryLock::Acquire(dir.Path(), &error);
  ASSERT_NE(held, nullptr) << error;
  // Had the link been followed, the process id would have been written over this text.
  EXPECT_EQ(TempDirectory::ReadFile(target), "keep\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "skyrend.lock"));
}

}  // namespace
}  // namespace skyrend
