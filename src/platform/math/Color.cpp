/*
 * Blends and compares colours channel by channel and converts between RGB and HSV. Both
 * conversions divide the hue circle into six sectors, starting at red, and treat greys separately
 * because they have no hue.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace skyrend {

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s == 0.0f) return {v, v, v, 1.0f};
  float wrapped = h - std::floor(h);
  float sector = wrapped * 6.0f;
  int index = static_cast<int>(sector);
  if (index >= 6) index = 0;  // a hue a hair below 1 can round up to a full turn
  float f = sector - static_cast<float>(index);
  // Within a sector one channel stays at v, one at the minimum p, and the third falls (q) or rises
  // (t). For h = 1/12, s = v = 1, f is 0.5 and the result is (1, 0.5, 0).
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * f);
  float t = v * (1.0f - s * (1.0f - f));
  switch (index) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

Color::Hsv Color::RGBToHSV(const Color& color) {
  float maxChannel = std::max({color.r, color.g, color.b});
  float minChannel = std::min({color.r, color.g, color.b});
  float delta = maxChannel - minChannel;
  Hsv hsv;
  hsv.v = maxChannel;
  // Black and greys keep hue and saturation 0, which also avoids dividing by zero below.
  if (maxChannel <= 0.0f || delta <= 0.0f) return hsv;
  hsv.s = delta / maxChannel;
  float sector = 0.0f;
  if (color.r == maxChannel) {
    sector = (color.g - color.b) / delta;
  } else if (color.g == maxChannel) {
    sector = 2.0f + (color.b - color.r) / delta;
  } else {
    sector = 4.0f + (color.r - color.g) / delta;
  }
  hsv.h = sector / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083, wrapped to
  // 0.917.
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  if (hsv.h >= 1.0f) hsv.h = 0.0f;
  return hsv;
}

bool Color::Approximately(const Color& x, const Color& y) {
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace skyrend
