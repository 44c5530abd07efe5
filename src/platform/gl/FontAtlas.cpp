/*
 * Bakes the Latin range and the extra symbols into one texture, and keeps each character's quad,
 * texture coordinates and advance beside it. Load fills two arrays in the same order, Latin
 * characters first and symbols after them; Find and Drew turn a code point into an index by that
 * same order, so the three must change together.
 */
#include "platform/gl/FontAtlas.h"

#include <stb/stb_rect_pack.h>

#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/ui/FontFile.h"

namespace skyrend::gl {

namespace {
constexpr int AtlasSize = 1024;
constexpr const auto& ExtraCodepoints = fontglyphs::Symbols;

}  // namespace

// Deleting the texture needs the GL context still current, so the atlas has to go before the
// window does.
FontAtlas::~FontAtlas() {
  if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path) {
  std::vector<unsigned char> ttf;
  std::string why;
  const bool read = !path.empty() && FontFile::Read(path, ttf, &why);
  stbtt_fontinfo info;
  // The parsed info keeps pointing into ttf, so the bytes must stay in place until the last query
  // below. An unread file never reaches the parser, as the test stops at the failed read.
  if (!read || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Warning("renderer: cannot read the font {}; text will not show",
                 path.empty() ? "(none found)" : path);
    return false;
  }
  std::vector<unsigned char> bitmap(AtlasSize * AtlasSize);
  stbtt_pack_context pack;
  // Two pixels of padding keep linear filtering from picking up the edge of a neighbouring glyph.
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
  // Both ranges are packed in one call and share the bitmap. When something does not fit, the
  // atlas is still used: a character left out keeps the zeroes that chars began with, and so has
  // an empty quad and no advance.
  const int packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
  stbtt_PackEnd(&pack);
  if (!packed) Log::Warning("renderer: some characters of {} did not fit the font atlas", path);

  // The same pixel height as the packed ranges, so the line metrics and the glyph quads share one
  // scale.
  const float scale = stbtt_ScaleForPixelHeight(&info, BakedSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _ascent = static_cast<float>(ascent) * scale;
  // Fonts give the descent as a negative number below the baseline; turned round, it is a distance
  // like the ascent.
  _descent = static_cast<float>(-descent) * scale;
  _lineGap = static_cast<float>(gap) * scale;
  for (size_t i = 0; i < chars.size(); ++i) {
    const int code = i < Count ? First + static_cast<int>(i) : static_cast<int>(ExtraCodepoints[i - Count]);
    // Glyph index 0 is the font's "missing" box, which still gets packed and has a quad of its
    // own.
    _drawn[i] = stbtt_FindGlyphIndex(&info, code) != 0;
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

// Answers for the baked characters only; one outside both ranges gives false even if the font has
// a drawing for it.
bool FontAtlas::Drew(char32_t codepoint) const {
  if (codepoint >= First && codepoint < static_cast<char32_t>(First + Count))
    return _drawn[codepoint - First];
  for (int i = 0; i < Extra; ++i)
    if (ExtraCodepoints[i] == codepoint) return _drawn[static_cast<size_t>(Count + i)];
  return false;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
  if (codepoint >= First && codepoint < static_cast<char32_t>(First + Count))
    return _glyphs[codepoint - First];
  // Symbol i sits at Count + i, behind the Latin block.
  for (int i = 0; i < Extra; ++i)
    if (ExtraCodepoints[i] == codepoint) return _glyphs[static_cast<size_t>(Count + i)];
  return _glyphs['?' - First];
}

}  // namespace skyrend::gl
