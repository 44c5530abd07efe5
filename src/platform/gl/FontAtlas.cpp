#include "platform/gl/FontAtlas.h"

#include <stb/stb_rect_pack.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/render/FontFile.h"

namespace skyrend::gl {

namespace {
constexpr int AtlasSize = 1024;
constexpr char32_t ExtraCodepoints[] = {0x2026, 0x2022, 0x00D7, 0x20AC};

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

FontAtlas::~FontAtlas() {
  if (_texture) glDeleteTextures(1, &_texture);
}

std::string FontAtlas::FindFontFile(bool bold) {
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
  if (auto dot = sibling.rfind(".ttf"); dot != std::string::npos) sibling.insert(dot, "-Bold");
  return Exists(sibling) ? sibling : regular;
}

bool FontAtlas::Load(const std::string& path) {
  std::vector<unsigned char> ttf;
  std::string why;
  const bool read = !path.empty() && FontFile::Read(path, ttf, &why);
  stbtt_fontinfo info;
  if (!read || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Warning("renderer: cannot read the font {}; text will not show",
                 path.empty() ? "(none found)" : path);
    return false;
  }
  std::vector<unsigned char> bitmap(AtlasSize * AtlasSize);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, bitmap.data(), AtlasSize, AtlasSize, 0, 2, nullptr);
  stbtt_PackSetOversampling(&pack, 1, 1);
  std::array<stbtt_packedchar, Count + Extra> chars{};
  int extraCodes[Extra];
  for (int i = 0; i < Extra; ++i) extraCodes[i] = static_cast<int>(ExtraCodepoints[i]);
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = BakedSize;
  ranges[0].first_unicode_codepoint_in_range = First;
  ranges[0].num_chars = Count;
  ranges[0].chardata_for_range = chars.data();
  ranges[1].font_size = BakedSize;
  ranges[1].array_of_unicode_codepoints = extraCodes;
  ranges[1].num_chars = Extra;
  ranges[1].chardata_for_range = chars.data() + Count;
  const int packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
  stbtt_PackEnd(&pack);
  if (!packed) Log::Warning("renderer: some characters of {} did not fit the font atlas", path);

  const float scale = stbtt_ScaleForPixelHeight(&info, BakedSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _ascent = static_cast<float>(ascent) * scale;
  _descent = static_cast<float>(-descent) * scale;
  _lineGap = static_cast<float>(gap) * scale;
  for (size_t i = 0; i < chars.size(); ++i) {
    const stbtt_packedchar& c = chars[i];
    _glyphs[i] = {c.xoff,
                  c.yoff,
                  c.xoff2,
                  c.yoff2,
                  static_cast<float>(c.x0) / AtlasSize,
                  static_cast<float>(c.y0) / AtlasSize,
                  static_cast<float>(c.x1) / AtlasSize,
                  static_cast<float>(c.y1) / AtlasSize,
                  c.xadvance};
  }
  // White with coverage as alpha, so text draws with the same program as pictures.
  std::vector<unsigned char> rgba(static_cast<size_t>(AtlasSize) * AtlasSize * 4, 255);
  for (size_t i = 0; i < bitmap.size(); ++i) rgba[i * 4 + 3] = bitmap[i];
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasSize, AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
  if (codepoint >= First && codepoint < static_cast<char32_t>(First + Count))
    return _glyphs[codepoint - First];
  for (int i = 0; i < Extra; ++i)
    if (ExtraCodepoints[i] == codepoint) return _glyphs[static_cast<size_t>(Count + i)];
  return _glyphs['?' - First];
}

}  // namespace skyrend::gl
