#pragma once
// A linear remap and the easing curves the game's motion uses.
#include <glm/vec2.hpp>

namespace skyrend::extensions {

class MathExtensions {
 public:
  MathExtensions() = delete;

  // Maps value from [fromMin, fromMax] onto [toMin, toMax] without clamping; inverted ranges are fine.
  static float Remap(float value, float fromMin, float fromMax, float toMin, float toMax);
  // The curves return their end values exactly at the ends the plain formulas miss by about 1e-3.
  static float ExpoIn(float t);
  static float ExpoOut(float t);
  static float CubicIn(float t);
  static float CubicOut(float t);
  // The point at t (clamped to [0, 1]) on the cubic Bezier curve from (0, 0) to (1, 1) with control points
  // (x1, y1) and (x2, y2).
  static glm::vec2 CubicBezier(float t, float x1, float y1, float x2, float y2);
};

}  // namespace skyrend::extensions
