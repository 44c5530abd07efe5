#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

namespace skyrend {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

Random::Random(uint64_t seed) {
  Reseed(seed);
}

void Random::Reseed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t first = SplitMix64(x);
  uint64_t second = SplitMix64(x);
  _state[0] = static_cast<uint32_t>(first);
  _state[1] = static_cast<uint32_t>(first >> 32);
  _state[2] = static_cast<uint32_t>(second);
  _state[3] = static_cast<uint32_t>(second >> 32);
  // SplitMix64 is a bijection of its counter, so two successive outputs are never both zero; the all-zero
  // state, from which xoshiro never leaves, cannot occur.
}

uint32_t Random::NextUInt() {
  uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
  uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = RotateLeft(_state[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  float value = Lerp(min, max, Value());
  // Rounding in the lerp could step a hair outside the range.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased, and rarely needs a second draw.
  uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

glm::vec2 Random::InsideUnitCircle() {
  while (true) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  while (true) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  while (true) {
    glm::vec3 p = InsideUnitSphere();
    float squared = p.x * p.x + p.y * p.y + p.z * p.z;
    // Points near the centre have a poorly defined direction.
    if (squared > 1e-6f) return p / std::sqrt(squared);
  }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  float h = Lerp(hueMin, hueMax, Value());
  float s = Lerp(saturationMin, saturationMax, Value());
  float v = Lerp(valueMin, valueMax, Value());
  Color color = Color::HSVToRGB(h, s, v);
  color.a = Lerp(alphaMin, alphaMax, Value());
  return color;
}

}  // namespace skyrend
