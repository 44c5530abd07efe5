/*
 * Stateless float arithmetic: each result depends on the arguments alone, and only CubicBezier
 * limits its input.
 */
#include "core/MathExtensions.h"

#include <algorithm>
#include <cmath>

namespace skyrend::extensions {

float MathExtensions::Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
  // fromMin and fromMax must differ, as their gap is the divisor. Remapping 5 from [0, 10] to
  // [100, 200] gives 5 * 100 / 10 + 100 = 150.
  return (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
}

float MathExtensions::ExpoIn(float t) {
  // At t = 0 the power alone would give 2^-10, about 0.001.
  return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float MathExtensions::ExpoOut(float t) {
  return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float MathExtensions::CubicIn(float t) {
  return t == 0.0f ? 0.0f : t * t * t;
}

float MathExtensions::CubicOut(float t) {
  if (t == 1.0f) return 1.0f;
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}

glm::vec2 MathExtensions::CubicBezier(float t, float x1, float y1, float x2, float y2) {
  t = std::clamp(t, 0.0f, 1.0f);
  float u = 1.0f - t;
  return 3.0f * u * u * t * glm::vec2(x1, y1) + 3.0f * u * t * t * glm::vec2(x2, y2) +
         t * t * t * glm::vec2(1.0f, 1.0f);
}

}  // namespace skyrend::extensions
