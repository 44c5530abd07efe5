// A font file the player names is read only when it is one: anything else is refused with what it is.
#include "platform/ui/FontFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/TempDirectory.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// The test needs DejaVu Sans installed at this path; on a machine without it the first assertion
// fails, it is not skipped.
const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontFileTest, ARealFontIsReadAndEverythingElseIsRefusedWithWhatItIs) {
  TempDirectory tmp;
  std::vector<unsigned char> font;
  std::string why;
  // Stops the test here on failure, because most of the bad samples below are cut from these
  // bytes.
  ASSERT_TRUE(FontFile::Read(DejaVu, font, &why)) << why;
  EXPECT_EQ(static_cast<std::uintmax_t>(font.size()), fs::file_size(DejaVu));

  const std::string text = tmp / "notes.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read. At 4096 bytes it must be refused for its content, not its size.
  std::ofstream(text) << std::string(4096, 'x');
  const std::string cut = tmp / "cut.ttf";
  TempDirectory::WriteFile(cut, std::string(font.begin(), font.begin() + 4096));
  const std::string noTables = tmp / "header-only.ttf";
  std::string header(font.begin(), font.begin() + 12);
  header[4] = header[5] = 0;  // no tables at all
  // The padding brings the file to 1036 bytes, so the size check that catches the 100-byte sample
  // is not what refuses it.
  TempDirectory::WriteFile(noTables, header + std::string(1024, '\0'));
  const std::string huge = tmp / "huge.ttf";
  TempDirectory::WriteFile(huge, std::string(font.begin(), font.end()));
  // One byte over the limit, behind a genuine font's start, so only the size is wrong.
  fs::resize_file(huge, static_cast<std::uintmax_t>(FontFile::MaxBytes) + 1);
  const std::string pipe = tmp / "pipe.ttf";
  // Opening a pipe for reading normally blocks until a writer comes, so a reader that opened it
  // like a plain file would hang here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string tiny = tmp / "tiny.ttf";
  TempDirectory::WriteFile(tiny, std::string(font.begin(), font.begin() + 100));

  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {text, "is not a TrueType font"},
      {cut, "is cut short"},
      {noTables, "is cut short"},
      {huge, "not the size of a font"},
      {tiny, "not the size of a font"},
      {tmp.Path(), "is a directory"},
      {"/dev/zero", "is not a regular file"},
      {pipe, "is not a regular file"},
      {tmp / "missing.ttf", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Filled beforehand, so the emptiness check proves that a refusal clears the caller's buffer.
    std::vector<unsigned char> bytes{1, 2, 3};
    why.clear();
    EXPECT_FALSE(FontFile::Read(c.path, bytes, &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_TRUE(bytes.empty());
  }
}

}  // namespace
}  // namespace skyrend
