#pragma once
// How much the renderer draws of a frame: the player's choice of quality and what each level means.
//
//   high    the full look: the sun's shadows, the scene at the window's resolution
//   medium  the shadows, the scene at three quarters of the resolution
//   low     no shadows, the scene at half the resolution
//   auto    the full look while the machine keeps up; the resolution goes down a step when frames get slow,
//           then the shadows go, and they come back a step at a time when there is room (AutoRenderScale)
//
// The scale applies to the 3D scene only: the UI is always drawn at the window's own resolution, so text and
// buttons stay sharp.
#include <array>
#include <optional>
#include <string_view>

namespace skyrend {

enum class RenderQuality { Low, Medium, High, Auto };

struct RenderSettings {
  bool shadows = true;
  float scale = 1.0f;  // of the window's width and height, in (0, 1]

  bool operator==(const RenderSettings&) const = default;
};

// The scene's resolution steps, largest first; auto moves between these.
inline constexpr std::array<float, 3> RenderScaleSteps{1.0f, 0.75f, 0.5f};

// "low", "medium", "high", "auto".
std::string_view RenderQualityName(RenderQuality quality);
// The names above, exactly; anything else is nullopt.
std::optional<RenderQuality> ParseRenderQuality(std::string_view text);
// "low, medium, high, auto": for messages.
std::string_view RenderQualityChoices();
// What a fixed level draws; auto starts from high.
RenderSettings SettingsFor(RenderQuality quality);

}  // namespace skyrend
