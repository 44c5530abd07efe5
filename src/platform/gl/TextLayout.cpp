/*
 * Breaks a list of text items into lines and turns them into quads for a SpriteBatch. Arrange
 * stores a line and an x in the items and measures the lines; Emit relies on those results, so
 * Arrange must run first and again after the items change. Measure and DrawPlain skip both and run
 * a string straight through the regular face.
 */
#include "platform/gl/TextLayout.h"

#include <algorithm>

#include "platform/gl/SpriteBatch.h"
#include "platform/gl/TextureCache.h"

namespace skyrend::gl {

// Wraps only at the start of a word and only when something already stands on the line, so a word
// wider than maxWidth gets a line to itself and sticks out.
void TextLayout::Arrange(float maxWidth, bool wrap) {
  _lines.clear();
  _lines.push_back({});
  int line = 0;
  float x = 0;
  // A line grows to its largest item. Breaks are measured too, which gives an empty line the
  // height of its text size.
  auto metrics = [&](const Item& it) {
    const FontAtlas& face = FaceOf(*it.run);
    const float k = it.size / FontAtlas::BakedSize;
    Line& l = _lines[static_cast<size_t>(line)];
    l.ascent = std::max(l.ascent, face.Ascent() * k);
    l.height = std::max(l.height, (face.Ascent() + face.Descent() + face.LineGap()) * k);
  };
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& it = _items[i];
    if (it.kind == Item::Kind::Break) {
      metrics(it);
      _lines[static_cast<size_t>(line)].width = x;
      _lines.push_back({});
      ++line;
      x = 0;
      continue;
    }
    if (it.kind != Item::Kind::Space && wrap && x > 0 &&
        (i == 0 || _items[i - 1].kind == Item::Kind::Space)) {
      // At the start of a word: would the whole word fit on this line?
      float word = 0;
      for (size_t j = i;
           j < _items.size() && (_items[j].kind == Item::Kind::Glyph || _items[j].kind == Item::Kind::Sprite);
           ++j)
        word += _items[j].advance;
      // Half a pixel of slack absorbs rounding: with a limit of 100, a sum of 100.3 stays and 101
      // wraps.
      if (x + word > maxWidth + 0.5f) {
        // The space before the word stays on the line above, where it does not count.
        _lines[static_cast<size_t>(line)].width = x - (i > 0 ? _items[i - 1].advance : 0);
        _lines.push_back({});
        ++line;
        x = 0;
      }
    }
    // Spaces at the start of a later line take no room. The zero is written into the item itself
    // and outlasts this call.
    if (it.kind == Item::Kind::Space && x == 0 && line > 0 && wrap) {
      it.line = line;
      it.advance = 0;
      continue;
    }
    it.x = x;
    it.line = line;
    x += it.advance;
    metrics(it);
  }
  _lines[static_cast<size_t>(line)].width = x;
  // A line that measured nothing, such as the one after a final break, borrows the first item's
  // size in the regular face.
  for (Line& l : _lines)
    if (l.height == 0 && !_items.empty()) {
      l.height = (_regular.Ascent() + _regular.Descent()) * _items.front().size / FontAtlas::BakedSize;
      l.ascent = _regular.Ascent() * _items.front().size / FontAtlas::BakedSize;
    }
}

void TextLayout::Emit(glm::vec2 min, glm::vec2 max, const Style& style, SpriteBatch& batch,
                      TextureCache& textures) {
  float total = 0;
  for (const Line& l : _lines) total += l.height;
  using A = TextLabel::Alignment;
  const A a = style.alignment;
  const int column = (a == A::TopLeft || a == A::Left || a == A::BottomLeft) ? 0
                     : (a == A::Top || a == A::Center || a == A::Bottom)     ? 1
                                                                             : 2;
  const int row = (a == A::TopLeft || a == A::Top || a == A::TopRight) ? 0
                  : (a == A::Left || a == A::Center || a == A::Right)  ? 1
                                                                       : 2;
  // y grows upwards. In a box from 0 to 100, centred text 40 high starts at 70 and ends at 30.
  float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + total) * 0.5f : min.y + total;
  std::vector<float>& baselines = _baselines;
  std::vector<float>& starts = _starts;
  baselines.clear();
  starts.clear();
  for (const Line& l : _lines) {
    baselines.push_back(top - l.ascent);
    top -= l.height;
    // Negative for a line wider than the box: centred text then spills over both sides,
    // right-aligned text over the left.
    const float free = (max.x - min.x) - l.width;
    starts.push_back(min.x + (column == 0 ? 0 : column == 1 ? free * 0.5f : free));
  }
  for (const Item& it : _items) {
    if (it.kind == Item::Kind::Break || it.kind == Item::Kind::Space) {
      // Matches the underline drawn under glyphs, so the stroke runs on between words.
      if (it.kind == Item::Kind::Space && it.run->underline) {
        const float y = baselines[static_cast<size_t>(it.line)] - it.size * 0.1f;
        const float x = starts[static_cast<size_t>(it.line)] + it.x;
        Color c = it.run->hasColor ? it.run->color : style.color;
        c.a *= style.alpha;
        batch.Rect(textures.White().id, {x, y - it.size * 0.06f}, {x + it.advance, y}, {0, 0, 1, 1}, c);
      }
      continue;
    }
    const float baseline = baselines[static_cast<size_t>(it.line)];
    const float x = starts[static_cast<size_t>(it.line)] + it.x;
    if (it.kind == Item::Kind::Sprite) {
      // Pictures are drawn square and take the style's alpha but not the text colour.
      const auto* s = static_cast<const Sprite*>(it.sprite);
      const float h = it.size * 0.95f;
      const float y0 = baseline - it.size * 0.18f;
      batch.Rect(textures.Get(s->texture).id, {x + it.size * 0.04f, y0}, {x + it.size * 0.04f + h, y0 + h},
                 s->uvRect, Color(1, 1, 1, style.alpha));
      continue;
    }
    const FontAtlas& face = FaceOf(*it.run);
    const FontAtlas::Glyph& g = face.Find(it.codepoint);
    const float k = it.size / FontAtlas::BakedSize;
    Color c = it.run->hasColor ? it.run->color : style.color;
    c.a *= style.alpha;
    const float x0 = x + g.x0 * k, x1 = x + g.x1 * k;
    // Glyph offsets count downwards from the baseline, hence the subtraction.
    const float yTop = baseline - g.y0 * k, yBottom = baseline - g.y1 * k;
    const float slant = it.run->italic ? 0.2f : 0.0f;
    // The slant pivots on the baseline: a point 10 above it moves 2 to the right, one 5 below
    // moves 1 to the left.
    const float sTop = (yTop - baseline) * slant, sBottom = (yBottom - baseline) * slant;
    batch.Quad(face.Texture(),
               {glm::vec2(x0 + sBottom, yBottom), glm::vec2(x0 + sTop, yTop), glm::vec2(x1 + sTop, yTop),
                glm::vec2(x1 + sBottom, yBottom)},
               {g.u0, g.v1, g.u1 - g.u0, g.v0 - g.v1}, c);
    if (it.run->underline)
      batch.Rect(textures.White().id, {x, baseline - it.size * 0.16f},
                 {x + it.advance, baseline - it.size * 0.1f}, {0, 0, 1, 1}, c);
  }
}

// NextCodepoint moves i along, so the loop has no step of its own. Widths are summed at the baked
// size and scaled once.
float TextLayout::Measure(std::string_view text, float size) const {
  float w = 0;
  for (size_t i = 0; i < text.size();) w += _regular.Find(NextCodepoint(text, i)).advance;
  return w * size / FontAtlas::BakedSize;
}

// The baseline lies one ascent below topLeft.y. Advances add up as in Measure, so a width from
// there fits what is drawn here.
void TextLayout::DrawPlain(std::string_view text, glm::vec2 topLeft, float size, const Color& color,
                           SpriteBatch& batch) {
  const float k = size / FontAtlas::BakedSize;
  float x = topLeft.x;
  const float baseline = topLeft.y - _regular.Ascent() * k;
  for (size_t i = 0; i < text.size();) {
    const FontAtlas::Glyph& g = _regular.Find(NextCodepoint(text, i));
    batch.Quad(_regular.Texture(),
               {glm::vec2(x + g.x0 * k, baseline - g.y1 * k), glm::vec2(x + g.x0 * k, baseline - g.y0 * k),
                glm::vec2(x + g.x1 * k, baseline - g.y0 * k), glm::vec2(x + g.x1 * k, baseline - g.y1 * k)},
               {g.u0, g.v1, g.u1 - g.u0, g.v0 - g.v1}, color);
    x += g.advance * k;
  }
}

}  // namespace skyrend::gl
