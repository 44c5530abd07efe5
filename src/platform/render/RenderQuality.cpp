/*
 * Maps quality levels to their text names and to the settings a frame is drawn with. One table
 * serves both directions, so a name that is written can be read back.
 */
#include "platform/render/RenderQuality.h"

namespace skyrend {

namespace {
struct Named {
  RenderQuality quality;
  std::string_view name;
};
constexpr std::array<Named, 4> Names{{
    {RenderQuality::Low, "low"},
    {RenderQuality::Medium, "medium"},
    {RenderQuality::High, "high"},
    {RenderQuality::Auto, "auto"},
}};
}  // namespace

std::string_view RenderQualityName(RenderQuality quality) {
  for (const Named& n : Names)
    if (n.quality == quality) return n.name;
  // Reached only by a value outside the table.
  return "high";
}

std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
  // The match is exact: "High" or an empty text gives nullopt.
  for (const Named& n : Names)
    if (n.name == text) return n.quality;
  return std::nullopt;
}

std::string_view RenderQualityChoices() {
  return "low, medium, high, auto";
}

RenderSettings SettingsFor(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {false, RenderScaleSteps[2]};
    case RenderQuality::Medium:
      return {true, RenderScaleSteps[1]};
    case RenderQuality::High:
    // Auto shares High's result, shadows at scale 1, as its starting point.
    case RenderQuality::Auto:
      break;
  }
  return {true, RenderScaleSteps[0]};
}

}  // namespace skyrend
