/*
 * Splits marked-up text into runs that each carry one style. The parser scans for tags, hands the
 * plain text before each to the builder, then lets the tag change the builder's style, which later
 * runs copy as they are made. A tag that is unknown or has a bad value is put out as plain text,
 * so a mistake stays visible. The helpers that read values report failure by returning false.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/NumberChars.h"

namespace skyrend {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Strips one pair of matching quotes; a lone quote or a mixed pair stays as it is.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseColor(std::string_view v, Color& out) {
  v = Unquote(v);
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    int digits[8];
    // Reads at most 8 digits to stay inside the array; a longer string is then refused by its
    // length below.
    for (size_t i = 0; i < hex.size() && i < 8; ++i)
      if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    if (hex.size() == 3) {
      // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 88 hex, 136/255.
      out = Color(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1.0f);
      return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
      // Alpha starts at 1, so six digits give an opaque colour and eight set it themselves.
      float ch[4] = {0, 0, 0, 1};
      for (size_t i = 0; i < hex.size() / 2; ++i)
        ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
      out = Color(ch[0], ch[1], ch[2], ch[3]);
      return true;
    }
    return false;
  }
  const std::string name = Lower(v);
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named Names[] = {
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
  };
  for (const Named& n : Names)
    if (name == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

bool ParseFloat(std::string_view v, float& out) {
  auto [end, ec] = NumberFromChars(v.data(), v.data() + v.size(), out);
  // The whole text must be used up, so "12abc" is refused, as are infinity and NaN.
  return ec == std::errc() && end == v.data() + v.size() && std::isfinite(out);
}

// A percentage is of the base size, while a sign makes the value relative to the current one. With
// base 20 and current 30, "150%" gives 30, "+4" gives 34 and "-40" stops at 0.
bool ParseSize(std::string_view v, float base, float current, float& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  float n = 0;
  if (v.back() == '%') {
    if (!ParseFloat(v.substr(0, v.size() - 1), n)) return false;
    out = base * n / 100.0f;
  } else if (v.front() == '+' || v.front() == '-') {
    if (!ParseFloat(v.substr(1), n)) return false;
    out = current + (v.front() == '+' ? n : -n);
  } else {
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    if (!ParseFloat(v, n)) return false;
    out = n;
  }
  out = std::max(out, 0.0f);
  return true;
}

bool ParseIndex(std::string_view v, int& out) {
  v = Unquote(v);
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size() && out >= 0;
}

// Depths and stacks rather than flags, so tags nest: after two opening b tags one closing tag
// leaves the text bold, and closing a colour brings back the one around it.
struct Style {
  int bold = 0, italic = 0, underline = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

class Builder {
 public:
  // Empties the caller's vector and keeps a reference to it, so the vector must outlive the
  // builder.
  Builder(float base, std::vector<TextRun>& out) : _base(base), _out(out) { _out.clear(); }

  Style style;
  float CurrentSize() const { return style.sizes.empty() ? _base : style.sizes.back(); }
  float Base() const { return _base; }

  void Text(std::string_view s) {
    if (s.empty()) return;
    TextRun run = Styled(TextRun::Kind::Text);
    // Joins text that differs in no style, so an unknown tag shown as written does not split its
    // surroundings: "a<foo>b" arrives in three calls but ends as one run.
    if (!_out.empty() && _out.back().kind == TextRun::Kind::Text && _out.back().SameStyle(run)) {
      _out.back().text.append(s);
      return;
    }
    run.text = std::string(s);
    _out.push_back(std::move(run));
  }
  // Each sprite is a run of its own and takes the style in force, so it also ends the text run
  // before it.
  void SpriteRun(int index) {
    TextRun run = Styled(TextRun::Kind::Sprite);
    run.spriteIndex = index;
    _out.push_back(std::move(run));
  }

 private:
  TextRun Styled(TextRun::Kind kind) const {
    TextRun r;
    r.kind = kind;
    r.bold = style.bold > 0;
    r.italic = style.italic > 0;
    r.underline = style.underline > 0;
    r.hasColor = !style.colors.empty();
    if (r.hasColor) r.color = style.colors.back();
    r.fontSize = CurrentSize();
    return r;
  }
  float _base;
  std::vector<TextRun>& _out;
};

// Applies a tag's effect; false when the tag is not one we know (it is then shown as text).
bool ApplyTag(std::string_view tag, Builder& b) {
  // Lowering keeps the length, so a position found in `tag` is valid in the lowered copy too.
  const std::string lower = Lower(tag);
  std::string_view t = lower;
  struct Toggle {
    const char* open;
    const char* close;
    int* depth;
  };
  const Toggle toggles[] = {
      {"b", "/b", &b.style.bold}, {"i", "/i", &b.style.italic}, {"u", "/u", &b.style.underline}};
  for (const Toggle& toggle : toggles) {
    if (t == toggle.open) {
      ++*toggle.depth;
      return true;
    }
    if (t == toggle.close) {
      // A stray closing tag closes nothing.
      *toggle.depth = std::max(0, *toggle.depth - 1);
      return true;
    }
  }
  if (t == "br") {
    b.Text("\n");
    return true;
  }
  if (t == "/color") {
    // With nothing open the closing tag is swallowed without effect; the same goes for sizes.
    if (!b.style.colors.empty()) b.style.colors.pop_back();
    return true;
  }
  if (t == "/size") {
    if (!b.style.sizes.empty()) b.style.sizes.pop_back();
    return true;
  }
  const size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = t.substr(0, eq);
  const std::string_view value = tag.substr(eq + 1);  // the value keeps its case (colour names are lowered)
  if (name == "color") {
    Color c;
    if (!ParseColor(value, c)) return false;
    b.style.colors.push_back(c);
    return true;
  }
  if (name == "size") {
    float size = 0;
    // The size is worked out now and stored as a number, so nested relative sizes build on each
    // other: base 20 with "+4" inside "+4" gives 28.
    if (!ParseSize(value, b.Base(), b.CurrentSize(), size)) return false;
    b.style.sizes.push_back(size);
    return true;
  }
  // A sprite takes effect where it stands and leaves nothing open, so it needs no closing tag.
  int index = 0;
  if ((name == "sprite" || name == "sprite index") && ParseIndex(value, index)) {
    b.SpriteRun(index);
    return true;
  }
  return false;
}

}  // namespace

// `plainStart` marks the first character not yet handed over and `i` the scan position. For
// "a<b>x</b>", "a" goes out before the b tag takes effect, then "x" goes out bold before the
// closing tag does. `text` must not point into `out`, which is cleared first.
void RichText::Parse(std::string_view text, float baseFontSize, std::vector<TextRun>& out) {
  Builder b(baseFontSize, out);
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // the rest is plain text
    const size_t nextOpen = text.find('<', i + 1);
    // When no further "<" exists, `nextOpen` is npos, the largest value, and the test fails as it
    // should. Otherwise `plainStart` stays put, so the skipped part goes out with the next plain
    // text.
    if (nextOpen < close) {  // "a < b <b>": this "<" opens nothing
      i = nextOpen;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    b.Text(text.substr(plainStart, i - plainStart));
    if (!ApplyTag(tag, b)) b.Text(text.substr(i, close + 1 - i));  // shown as written
    plainStart = close + 1;
    i = close + 1;
  }
  b.Text(text.substr(plainStart));
}

std::string RichText::StripTags(std::string_view text) {
  std::vector<TextRun> runs;
  // The base size does not matter here, since only the text is kept. Sprites vanish, br becomes a
  // line break and unknown tags stay as written.
  Parse(text, 0.0f, runs);
  std::string plain;
  for (const TextRun& r : runs)
    if (r.kind == TextRun::Kind::Text) plain += r.text;
  return plain;
}

}  // namespace skyrend
