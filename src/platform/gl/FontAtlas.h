#pragma once
// One typeface baked with stb_truetype into a texture at a fixed pixel height, scaled to any size when laid
// out. Covers the game's characters (FontGlyphs.h); other characters show as '?'.
#include <array>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/gl/GlApi.h"
#include "platform/ui/FontGlyphs.h"

namespace skyrend::gl {

class FontAtlas {
 public:
  static constexpr float BakedSize = 48.0f;
  struct Glyph {
    float x0, y0, x1, y1;  // quad, in pixels at BakedSize, y down from the baseline
    float u0, v0, u1, v1;
    float advance;
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // False (with a log line) when the file cannot be read or is not a font.
  bool Load(const std::string& path);
  bool Valid() const { return _texture != 0; }
  GLuint Texture() const { return _texture; }
  const Glyph& Find(char32_t codepoint) const;
  // At BakedSize: above and below the baseline, and between lines.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }
  float LineGap() const { return _lineGap; }

  // True when the font file has a drawing for the character (not its "missing" box).
  bool Drew(char32_t codepoint) const;

 private:
  static constexpr int First = static_cast<int>(fontglyphs::FirstLatin);
  static constexpr int Count = static_cast<int>(fontglyphs::LastLatin - fontglyphs::FirstLatin + 1);
  static constexpr int Extra = static_cast<int>(fontglyphs::Symbols.size());
  GLuint _texture = 0;
  std::array<Glyph, Count + Extra> _glyphs{};
  std::array<bool, Count + Extra> _drawn{};
  float _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace skyrend::gl
