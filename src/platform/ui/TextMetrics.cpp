/*
 * Measures text from the metrics of a regular and a bold TrueType face, or from fixed proportions
 * when no regular face is loaded. Load fills the faces; Width then adds up Advance character by
 * character, while LineHeight reads the regular face alone. Font units are turned into pixels at
 * BakedSize once, on loading, and queries scale from there to the size asked for.
 */
#include "platform/ui/TextMetrics.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/FontGlyphs.h"
#include "platform/ui/Utf8.h"

namespace skyrend {

namespace {
// The renderer bakes its atlas at this height and scales from there; measuring at it keeps both in step.
constexpr float BakedSize = 48.0f;
constexpr float EstimatedAdvance = 0.6f;
constexpr float EstimatedLineHeight = 1.17f;
constexpr float SpriteAdvance = 1.08f;

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

struct TextMetrics::Face {
  // The font info points into these bytes instead of copying them, so they must stay unchanged
  // while the face is in use.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to pixels at BakedSize
  float lineHeight = 0;

  bool Load(const std::string& path) {
    std::string why;
    if (path.empty() || !FontFile::Read(path, ttf, &why) ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
      return false;
    scale = stbtt_ScaleForPixelHeight(&info, BakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The descent is normally negative, so subtracting it adds the part below the baseline; the
    // line gap is left out.
    lineHeight = static_cast<float>(ascent - descent) * scale;
    return true;
  }
};

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

std::string TextMetrics::FindFontFile(bool bold) {
  std::string regular;
  if (const char* chosen = std::getenv("SKYREND_FONT"); chosen && *chosen) {
    // Asked for once per style: the warning is given with the regular style's look.
    std::vector<unsigned char> bytes;
    std::string why;
    if (FontFile::Read(chosen, bytes, &why))
      regular = chosen;
    else if (!bold)
      Log::Warning("SKYREND_FONT: {} {}; using the system font", chosen, why);
  }
  if (regular.empty()) {
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
      if (Exists(p)) {
        regular = p;
        break;
      }
  }
  if (!bold || regular.empty()) return regular;
  std::string sibling = regular;
  // DejaVuSans.ttf becomes DejaVuSans-Bold.ttf; when that file does not exist, bold gets the
  // regular path.
  if (auto dot = sibling.rfind(".ttf"); dot != std::string::npos) sibling.insert(dot, "-Bold");
  return Exists(sibling) ? sibling : regular;
}

bool TextMetrics::LoadSystemFonts() {
  return Load(FindFontFile(false), FindFontFile(true));
}

bool TextMetrics::Load(const std::string& regularPath, const std::string& boldPath) {
  // Both faces go first, so a failed load leaves the estimate, not the previous font. A missing
  // bold face is no failure: Advance then measures bold text with the regular one.
  _regular.reset();
  _bold.reset();
  auto regular = std::make_unique<Face>();
  if (!regular->Load(regularPath)) return false;
  _regular = std::move(regular);
  auto bold = std::make_unique<Face>();
  if (bold->Load(boldPath)) _bold = std::move(bold);
  return true;
}

bool TextMetrics::Loaded() const {
  return _regular != nullptr;
}

float TextMetrics::Advance(char32_t codepoint, bool bold, float size) const {
  const Face* face = bold && _bold ? _bold.get() : _regular.get();
  if (!face) return EstimatedAdvance * size;
  if (codepoint == '\t') codepoint = ' ';
  if (!fontglyphs::Has(codepoint)) codepoint = '?';
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * face->scale * size / BakedSize;
}

float TextMetrics::Width(const std::vector<TextRun>& runs) const {
  // A line carries on from run to run and ends only at a line break. The last line has no break
  // after it, hence the final max.
  float widest = 0, line = 0;
  for (const TextRun& run : runs) {
    if (run.kind == TextRun::Kind::Sprite) {
      line += run.fontSize * SpriteAdvance;
      continue;
    }
    for (size_t i = 0; i < run.text.size();) {
      const char32_t c = NextCodepoint(run.text, i);
      if (c == '\n') {
        widest = std::max(widest, line);
        line = 0;
        continue;
      }
      line += Advance(c, run.bold, run.fontSize);
    }
  }
  return std::max(widest, line);
}

float TextMetrics::LineHeight(float fontSize) const {
  if (!_regular) return EstimatedLineHeight * fontSize;
  return _regular->lineHeight * fontSize / BakedSize;
}

int TextMetrics::LineCount(const std::vector<TextRun>& runs) {
  int lines = 1;
  // Bytes can be counted undecoded: in UTF-8 a newline byte is never part of a longer character.
  for (const TextRun& run : runs)
    if (run.kind == TextRun::Kind::Text)
      lines += static_cast<int>(std::count(run.text.begin(), run.text.end(), '\n'));
  return lines;
}

}  // namespace skyrend
