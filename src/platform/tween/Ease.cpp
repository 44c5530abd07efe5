/*
 * Computes easing progress from closed formulas and translates between eases and their names.
 * EvaluateEase settles the end points and NaN first, then passes times strictly between 0 and 1 to
 * the formulas. One table serves both directions of the name lookup.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace skyrend {
namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
constexpr float HalfPi = std::numbers::pi_v<float> * 0.5f;

// An ease left out of this table cannot be found by name, and EaseName gives "?" for it.
constexpr std::array<std::pair<std::string_view, Ease>, 16> Names{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
}};

// Expects t strictly between 0 and 1; some formulas miss the exact end values, such as InExpo,
// which would give 2^-10 at t = 0.
float EvaluateInside(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad: {
      // The halves mirror each other around (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      if (t < 0.5f) return 2.0f * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return u * u * u * 0.5f + 1.0f;
    }
    case Ease::InExpo:
      return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
      return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
    case Ease::InBack:
      // Negative until t reaches about 0.63, so the motion first backs away from its start: t =
      // 0.5 gives about -0.088.
      return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // InBack turned around: t = 0.5 gives about 1.088, past the end value before settling at 1.
      return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = InOutBackOvershoot;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
      return std::sin(t * HalfPi);
    case Ease::InOutSine:
      return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) * 0.5f;
  }
  // Reached only by a value that matches no enumerator, which then behaves as Linear.
  return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return EvaluateInside(ease, t);
}

// The match is exact and case-sensitive, so "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [text, ease] : Names) {
    if (text == name) return ease;
  }
  return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
  for (const auto& [text, value] : Names) {
    if (value == ease) return text;
  }
  return "?";
}

}  // namespace skyrend
