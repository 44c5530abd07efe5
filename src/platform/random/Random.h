#pragma once
// A seeded, deterministic random source: xoshiro128** seeded through SplitMix64. Every draw is built from the
// generator's integers with our own arithmetic (no std:: distributions, whose results differ between standard
// libraries), so the same seed gives the same sequence on every build.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace skyrend {

class Random {
 public:
  explicit Random(uint64_t seed);

  // Restarts the sequence as if newly constructed with `seed`.
  void Reseed(uint64_t seed);

  // The next raw 32-bit output.
  uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform between min and max, both ends included (min > max is allowed: the range is [max, min]).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when min >= maxExclusive. Unbiased.
  int Range(int min, int maxExclusive);
  // Uniform point in the unit disc (length <= 1).
  glm::vec2 InsideUnitCircle();
  // Uniform point in the unit ball (length <= 1).
  glm::vec3 InsideUnitSphere();
  // Uniform direction (length 1).
  glm::vec3 OnUnitSphere();
  // A colour drawn uniformly in HSV space: hue, saturation and value each uniform in their range (in that
  // order of draws), then alpha.
  Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                 float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);

 private:
  uint32_t _state[4] = {};
};

}  // namespace skyrend
