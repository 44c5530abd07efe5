#pragma once
// The rich-text tags labels understand, turned into styled runs:
//   <b> </b>  <i> </i>  <u> </u>            bold, italic, underline (they nest)
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name> </color>   names: black, blue, green, orange, purple, red, white,
//   yellow <size=N> <size=N%> <size=+N> <size=-N> </size>   absolute, relative to the label's size, or a
//   change <sprite=N>  <sprite index=N>            the inline picture N of the label's sprite set <br> a line
//   break, as "\n" is
// Tag names are case-insensitive. Anything else in angle brackets, and a "<" without a closing ">", is
// shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace skyrend {

struct TextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;      // for Text
  int spriteIndex = -1;  // for Sprite
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hasColor = false;  // otherwise the label's colour
  Color color;
  float fontSize = 0;  // resolved against the label's size

  bool SameStyle(const TextRun& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && hasColor == o.hasColor &&
           (!hasColor || color == o.color) && fontSize == o.fontSize;
  }
};

class RichText {
 public:
  RichText() = delete;
  // Replaces `out` with the runs of `text`; adjacent text of one style is one run.
  static void Parse(std::string_view text, float baseFontSize, std::vector<TextRun>& out);
  // The text without its tags (inline pictures leave nothing).
  static std::string StripTags(std::string_view text);
};

}  // namespace skyrend
