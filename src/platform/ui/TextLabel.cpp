/*
 * Turns a label's text into styled runs and finds the pictures they name. Changes to the text, the
 * size or the rich-text switch go through Reparse, which rebuilds the runs from scratch and marks
 * the shrink-to-fit scale stale. The UI system works that scale out later, during layout, so a
 * write itself measures nothing.
 */
#include "platform/ui/TextLabel.h"

#include <cmath>

#include "platform/content/AccessorField.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

void TextLabel::SetText(std::string text) {
  // Labels are often rewritten every frame with the same words; those writes cost nothing.
  if (text == _text) return;
  _text = std::move(text);
  Reparse();
}

void TextLabel::SetFontSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f || size == _fontSize) return;
  _fontSize = size;
  Reparse();
}

void TextLabel::SetRichTextEnabled(bool enabled) {
  if (enabled == _richText) return;
  _richText = enabled;
  Reparse();
}

void TextLabel::SetShrinkToFit(bool shrink) {
  _shrinkToFit = shrink;
  _fitStale = true;
}

// Runs carry resolved font sizes, so a new size needs a rebuild just as new words do.
void TextLabel::Reparse() {
  _fitStale = true;
  if (_richText) {
    RichText::Parse(_text, _fontSize, _runs);
    return;
  }
  _runs.clear();
  if (_text.empty()) return;
  TextRun run;
  run.text = _text;
  run.fontSize = _fontSize;
  _runs.push_back(std::move(run));
}

std::string TextLabel::ParsedText() const {
  std::string plain;
  for (const TextRun& r : _runs)
    if (r.kind == TextRun::Kind::Text) plain += r.text;
  return plain;
}

// The label's own set comes first, but an index it lacks still falls through to the UI system's
// default set.
const Sprite* TextLabel::SpriteFor(int index) const {
  if (_sprites)
    if (const Sprite* s = _sprites->Find(index)) return s;
  auto* ui = GetWorld().FindSystem<UiSystem>();
  return ui && ui->DefaultTextSprites() ? ui->DefaultTextSprites()->Find(index) : nullptr;
}

void TextLabel::OnCreate() {
  Graphic::OnCreate();
  Reparse();
}

void TextLabel::Describe(TypeBuilder<TextLabel>& type) {
  type.Field("text", &TextLabel::_text)
      .Field("fontSize", &TextLabel::_fontSize)
      .Field("alignment", &TextLabel::_alignment)
      .Field("richText", &TextLabel::_richText)
      .Field("wordWrap", &TextLabel::_wordWrap)
      .Field("shrinkToFit", &TextLabel::_shrinkToFit)
      .Check([](const TextLabel& label, CheckContext& c) {
        // Written as a negation so that NaN is reported too.
        if (!(label._fontSize > 0)) c.Problem("fontSize", "must be above 0");
      });
}

}  // namespace skyrend
