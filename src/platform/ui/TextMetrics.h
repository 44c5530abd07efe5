#pragma once
// How wide and tall a label's text is drawn, without a renderer: the same font files and the same
// characters as the renderer's atlas (FontGlyphs.h), measured from the files' own metrics, so the UI can
// fit text to its boxes in headless runs and tests as on screen. A label's runs lay out on one line per
// "\n"; the widest line is the width. Without a font file every character counts as 0.6 of its size wide,
// a little wider than the game's font on average, so fitting errs on the small side.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace skyrend {

class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // The system's DejaVu Sans (SKYREND_FONT names another file); bold looks for the "-Bold" sibling.
  static std::string FindFontFile(bool bold);
  // The fonts FindFontFile names; false when the regular face cannot be read (the estimate is used).
  bool LoadSystemFonts();
  bool Load(const std::string& regularPath, const std::string& boldPath);
  bool Loaded() const;

  // Pixels at the runs' own font sizes; inline pictures are as wide as 1.08 times their size.
  float Width(const std::vector<TextRun>& runs) const;
  // One line of text at this size, ascent to descent.
  float LineHeight(float fontSize) const;
  // Lines in the runs (1 + line breaks).
  static int LineCount(const std::vector<TextRun>& runs);

 private:
  struct Face;
  float Advance(char32_t codepoint, bool bold, float size) const;
  std::unique_ptr<Face> _regular;
  std::unique_ptr<Face> _bold;
};

}  // namespace skyrend
