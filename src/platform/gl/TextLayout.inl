#pragma once
// The template half of TextLayout: gathering the runs into items.
#include "platform/gl/FontAtlas.h"
#include "platform/ui/Sprite.h"

namespace skyrend::gl {

template <class SpriteLookup>
void TextLayout::Draw(const std::vector<TextRun>& runs, glm::vec2 min, glm::vec2 max, const Style& style,
                      SpriteBatch& batch, TextureCache& textures, SpriteLookup sprite) {
  _items.clear();
  for (const TextRun& run : runs) {
    const float size = run.fontSize * style.scale;
    if (run.kind == TextRun::Kind::Sprite) {
      if (const Sprite* s = sprite(run.spriteIndex)) {
        Item it{Item::Kind::Sprite};
        it.run = &run;
        it.sprite = s;
        it.size = size;
        it.advance = size * 1.08f;
        _items.push_back(it);
      }
      continue;
    }
    const FontAtlas& face = FaceOf(run);
    for (size_t i = 0; i < run.text.size();) {
      const char32_t c = NextCodepoint(run.text, i);
      Item it{c == '\n' ? Item::Kind::Break : (c == ' ' || c == '\t') ? Item::Kind::Space : Item::Kind::Glyph};
      it.codepoint = c;
      it.run = &run;
      it.size = size;
      it.advance = c == '\n' ? 0 : face.Find(c == '\t' ? ' ' : c).advance * size / FontAtlas::BakedSize;
      _items.push_back(it);
    }
  }
  Arrange(max.x - min.x, style.wrap);
  Emit(min, max, style, batch, textures);
}

}  // namespace skyrend::gl
