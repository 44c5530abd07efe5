#pragma once
// Named easing curves. The names are the ones content files use ("OutQuad", "InOutBack", ...), so a designer
// can pick an ease by name; EaseFromName turns such a name back into the enum.
#include <cstdint>
#include <optional>
#include <string_view>

namespace skyrend {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InSine,
  OutSine,
  InOutSine,
};

// What a tween uses when nobody chose an ease.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Progress along the curve for a normalised time t; t at or below 0 gives exactly 0 and t at or above 1 gives
// exactly 1, so a finished tween lands exactly on its end value. The Back eases overshoot in between.
float EvaluateEase(Ease ease, float t);

std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace skyrend
