#pragma once
// Lays out a label's styled runs in a rectangle: words wrap at the rectangle's width (when asked), lines
// are aligned as the label says, "<sprite=N>" pictures sit on the baseline as wide as the text is tall, and
// the result is drawn as quads. Bold runs use the bold face, italic ones are slanted, underlined ones get a
// bar. Sizes are in pixels (the caller scales canvas units).
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Utf8.h"

namespace skyrend::gl {

class FontAtlas;
class SpriteBatch;
class TextureCache;

class TextLayout {
 public:
  struct Style {
    float scale = 1;          // canvas units to pixels
    Color color{1, 1, 1, 1};  // the label's colour (runs without their own use it)
    float alpha = 1;          // multiplies everything, pictures too
    TextLabel::Alignment alignment = TextLabel::Alignment::TopLeft;
    bool wrap = true;
  };

  TextLayout(const FontAtlas& regular, const FontAtlas& bold) : _regular(regular), _bold(bold) {}

  // `sprite` finds the picture for an index (null: nothing drawn, no room taken).
  template <class SpriteLookup>
  void Draw(const std::vector<TextRun>& runs, glm::vec2 min, glm::vec2 max, const Style& style,
            SpriteBatch& batch, TextureCache& textures, SpriteLookup sprite);

  // Plain text in one style: the frame-time overlay and other engine captions.
  void DrawPlain(std::string_view text, glm::vec2 topLeft, float size, const Color& color,
                 SpriteBatch& batch);
  // Width of plain text at a size.
  float Measure(std::string_view text, float size) const;

 private:
  struct Item {
    enum class Kind { Glyph, Sprite, Space, Break };
    Kind kind;
    char32_t codepoint = 0;
    const TextRun* run = nullptr;
    const void* sprite = nullptr;  // Sprite*
    float size = 0;
    float advance = 0;
    float x = 0;
    int line = 0;
  };
  struct Line {
    float width = 0;
    float height = 0;
    float ascent = 0;
  };
  const FontAtlas& FaceOf(const TextRun& run) const { return run.bold ? _bold : _regular; }
  void Arrange(float maxWidth, bool wrap);
  void Emit(glm::vec2 min, glm::vec2 max, const Style& style, SpriteBatch& batch, TextureCache& textures);

  const FontAtlas& _regular;
  const FontAtlas& _bold;
  std::vector<Item> _items;
  std::vector<Line> _lines;
  std::vector<float> _baselines;
  std::vector<float> _starts;
};

}  // namespace skyrend::gl

#include "platform/gl/TextLayout.inl"
