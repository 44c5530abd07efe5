#pragma once
// A text label with rich-text tags (see RichText): what it says, in styled runs the renderer lays out in
// the label's rectangle. "<sprite=N>" shows picture N of the label's sprite set, or of the UI system's
// default set (the coin at 0) when the label has none of its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextSpriteSet.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class TextLabel final : public Graphic {
 public:
  enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  SKYREND_COMPONENT_NAME(TextLabel)
  Kind GetKind() const override { return Kind::Text; }

  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  float FontSize() const { return _fontSize; }
  // Above 0; non-finite values are ignored.
  void SetFontSize(float size);
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) { _alignment = alignment; }
  bool RichTextEnabled() const { return _richText; }
  // Without rich text the tags are shown as written.
  void SetRichTextEnabled(bool enabled);
  bool WordWrap() const { return _wordWrap; }
  void SetWordWrap(bool wrap) { _wordWrap = wrap; }

  // A label that shrinks to fit: when its words (on their lines, unwrapped) are wider or taller than its
  // rectangle, they are drawn smaller by FitScale, never larger than their size. The UI system measures
  // again when the words or the rectangle change.
  bool ShrinkToFit() const { return _shrinkToFit; }
  void SetShrinkToFit(bool shrink);
  float FitScale() const { return _shrinkToFit ? _fitScale : 1.0f; }

  const std::vector<TextRun>& Runs() const { return _runs; }
  // The text as shown, without tags and pictures.
  std::string ParsedText() const;

  const std::shared_ptr<const TextSpriteSet>& SpriteSet() const { return _sprites; }
  void SetSpriteSet(std::shared_ptr<const TextSpriteSet> sprites) { _sprites = std::move(sprites); }
  // The picture "<sprite=index>" shows here, or null when no set has it.
  const Sprite* SpriteFor(int index) const;

  static void Describe(TypeBuilder<TextLabel>& type);

 protected:
  // Authored text arrives before the label is created; its runs are parsed here.
  void OnCreate() override;

 private:
  void Reparse();

  std::string _text;
  float _fontSize = 36.0f;
  Alignment _alignment = Alignment::TopLeft;
  bool _richText = true;
  bool _wordWrap = true;
  bool _shrinkToFit = false;
  std::vector<TextRun> _runs;
  // Set by the UI system's layout.
  friend class UiSystem;
  float _fitScale = 1.0f;
  bool _fitStale = true;
  float _fittedWidth = -1.0f, _fittedHeight = -1.0f;
  std::shared_ptr<const TextSpriteSet> _sprites;
};

}  // namespace skyrend
