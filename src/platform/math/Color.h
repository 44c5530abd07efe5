#pragma once
// A linear RGBA colour with float channels, nominally in [0, 1] (values outside are allowed, e.g. for HDR).
#include <glm/vec4.hpp>

namespace skyrend {

class Color {
 public:
  // Hue, saturation and value, each in [0, 1] (hue 0 and 1 are both red).
  struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
  };

  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color(const glm::vec4& rgba) : r(rgba.x), g(rgba.y), b(rgba.z), a(rgba.w) {}

  constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

  static const Color White;
  static const Color Black;
  static const Color Clear;  // transparent black
  static const Color Red;
  static const Color Green;
  static const Color Blue;
  static const Color Yellow;
  static const Color Cyan;
  static const Color Magenta;
  static const Color Gray;

  // Channel-wise interpolation, t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);
  // Hue is wrapped into [0, 1); saturation and value are used as given, so value above 1 gives HDR colours.
  static Color HSVToRGB(float h, float s, float v);
  // The alpha channel is ignored.
  static Hsv RGBToHSV(const Color& color);
  // Squared distance of the four channels below 1e-10.
  static bool Approximately(const Color& x, const Color& y);

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace skyrend
