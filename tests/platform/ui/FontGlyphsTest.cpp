// Every character the game can show is one the font atlas holds (else it draws as '?'): the texts of every
// content file and every string the code writes, format strings included, read from the files themselves.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/ui/FontGlyphs.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Utf8.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Characters beyond the atlas, by the place they were found.
using Missing = std::map<std::string, std::string>;

// NextCodepoint moves i past the character it returns, which is why the loop has no step of its
// own. Control characters below 0x20 are let through. An entry in missing is created only when a
// character fails, so an empty map means that everything passed; a character that fails twice is
// listed twice.
void CheckText(std::string_view text, const std::string& where, Missing& missing) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodepoint(text, i);
    if (c >= 0x20 && !fontglyphs::Has(c))
      missing[where] += "U+" + fmt::format("{:04X} ", static_cast<unsigned>(c));
  }
}

// Walks arrays and objects down to their strings. Iterating an object yields its values, so keys
// are not checked. Numbers, booleans and nulls fall through both tests.
void CheckJson(const nlohmann::json& j, const std::string& where, Missing& missing) {
  if (j.is_string()) CheckText(j.get_ref<const std::string&>(), where, missing);
  if (j.is_structured())
    for (const auto& item : j) CheckJson(item, where, missing);
}

// The string literals of a C++ source, escapes decoded (\u and \U as UTF-8), comments left out.
std::vector<std::string> StringLiterals(const std::string& src) {
  // A single pass in which each branch leaves i on the last character it consumed, and the loop's
  // ++i then moves on. Comments are tested before quotes, so a quote mark inside a comment opens
  // nothing; literals are consumed whole, so a // inside one is not taken for a comment.
  std::vector<std::string> out;
  for (size_t i = 0; i < src.size(); ++i) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    if (src[i] == '\'') {  // a character literal (or a digit separator): skip it whole
      // After a backslash the search starts two characters later, so the escaped quote in '\'' is
      // not taken for the closing one. If a newline comes first, as after the separator in 1'000,
      // only the apostrophe is passed over.
      const size_t end = src.find_first_of("'\n", i + 1 + (src[i + 1] == '\\' ? 2 : 0));
      if (end != std::string::npos && src[end] == '\'') i = end;
      continue;
    }
    // Must come before the plain quote test, which would otherwise open at the same quote mark and
    // decode backslashes that a raw string keeps as they are. Only the form without a delimiter
    // word is recognised.
    if (src.compare(i, 3, "R\"(") == 0) {
      const size_t end = src.find(")\"", i + 3);
      out.push_back(src.substr(i + 3, end - i - 3));
      i = end + 1;
      continue;
    }
    if (src[i] != '"') continue;
    std::string lit;
    for (++i; i < src.size() && src[i] != '"'; ++i) {
      if (src[i] != '\\') {
        lit += src[i];
        continue;
      }
      const char e = src[++i];
      if (e == 'u' || e == 'U') {
        const int digits = e == 'u' ? 4 : 8;
        // i stands on the u or U here, so the hex digits begin one further on; adding digits
        // leaves i on the last of them.
        const auto c = static_cast<char32_t>(std::stoul(src.substr(i + 1, digits), nullptr, 16));
        i += digits;
        if (c < 0x80) {
          lit += static_cast<char>(c);
        } else if (c < 0x800) {
          lit += static_cast<char>(0xC0 | (c >> 6));
          lit += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          // Three-byte form: 25BA gives E2 from its top four bits, 96 from the middle six and BA
          // from the low six.
          lit += static_cast<char>(0xE0 | (c >> 12));
          lit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          lit += static_cast<char>(0x80 | (c & 0x3F));
        }
      } else if (e == 'n' || e == 't') {
        // A space keeps the words apart and is a character that CheckText does look up.
        lit += ' ';
      } else if (e == '"' || e == '\\' || e == '\'') {
        lit += e;
      }
    }
    out.push_back(lit);
  }
  return out;
}

TEST(FontGlyphsTest, TheLexerFindsEscapedAndWrittenSymbolsButNotComments) {
  // The doubled backslashes hand the lexer the escape as six characters, as a source file has it.
  // The last literal, '"', would open a false third string if character literals were not skipped
  // whole.
  const auto found = StringLiterals(
      "// \"lvl \\u25BA in a comment\"\nauto a = fmt::format(\"lvl {0} \\u25BA lvl {1}\", 1'000);\n"
      "/* \"✗\" */ const char* b = \"a \\\"quoted\\\" ★\"; char c = '\"';");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "lvl {0} \u25BA lvl {1}");
  EXPECT_EQ(found[1], "a \"quoted\" ★");
}

TEST(FontGlyphsTest, EveryTextOfTheContentIsInTheFontAtlas) {
  Missing missing;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(SKYREND_SOURCE_DIR "/content")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    ++files;
    // With exceptions turned off, broken JSON comes back as a discarded value, so the assertion
    // can name the file.
    const nlohmann::json j = nlohmann::json::parse(ReadAll(e.path()), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << e.path();
    CheckJson(j, fs::relative(e.path(), SKYREND_SOURCE_DIR).string(), missing);
  }
  // Without a minimum, a folder with no JSON in it would pass with nothing checked.
  EXPECT_GT(files, 20);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(FontGlyphsTest, EveryStringTheCodeWritesIsInTheFontAtlas) {
  Missing missing;
  bool sawArrow = false;
  for (const auto& e : fs::recursive_directory_iterator(SKYREND_SOURCE_DIR "/src")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inl")) continue;
    // The GL sources hold shaders, not text for players.
    const std::string where = fs::relative(e.path(), SKYREND_SOURCE_DIR).string();
    if (where.find("ShaderSources") != std::string::npos) continue;
    for (const std::string& lit : StringLiterals(ReadAll(e.path()))) {
      CheckText(lit, where, missing);
      // A lexer that found nothing would also leave missing empty, so one symbol known to be in
      // the sources has to turn up.
      sawArrow = sawArrow || lit.find("\u25BA") != std::string::npos;
    }
  }
  EXPECT_TRUE(sawArrow) << "the upgrade menu's arrow was not found: the lexer misses escapes";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(FontGlyphsTest, TheMeasureKnowsEveryListedSymbolAndCountsOthersAsQuestionMarks) {
  TextMetrics metrics;
  if (!metrics.LoadSystemFonts()) GTEST_SKIP() << "no system font";
  // One run is reused for every measurement, so widths differ by text alone and can be compared.
  std::vector<TextRun> runs(1);
  runs[0].fontSize = 48;
  auto width = [&](const std::string& text) {
    runs[0].text = text;
    return metrics.Width(runs);
  };
  const float question = width("?");
  for (char32_t c : fontglyphs::Symbols) {
    // The symbol is encoded by hand in two or three bytes, which fits U+0080 to U+FFFF. Decoding
    // it again confirms that the width below belongs to the intended character.
    size_t i = 0;
    const std::string s =
        c < 0x800
            ? std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}
            : std::string{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (c & 0x3F))};
    EXPECT_EQ(NextCodepoint(s, i), c);
    EXPECT_GT(width(s), 0.0f) << static_cast<unsigned>(c);
  }
  // Relies on U+2603 staying outside the list; if it is ever added, this check needs another
  // character.
  EXPECT_EQ(width("\u2603"), question) << "a character beyond the list is drawn as '?'";
}

}  // namespace
}  // namespace skyrend
