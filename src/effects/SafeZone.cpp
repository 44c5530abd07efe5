/*
 * Sets the owner's anchors from the screen's safe area at creation, unless that area equals a
 * default UiRect.
 */
#include "effects/SafeZone.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend {

void SafeZone::OnCreate() {
  _transform = Owner().GetComponent<RectTransform>();
  const UiRect area = GetWorld().System<Screen>().SafeArea();
  if (area != _lastSafeArea) ApplySafeArea(area);
}

void SafeZone::ApplySafeArea(const UiRect& area) {
  const Screen& screen = GetWorld().System<Screen>();
  const glm::vec2 size = screen.Size();
  // Dividing by screen size gives fractions: 100 of 2000 becomes 0.05.
  if (RectTransform* rect = _transform.Get()) rect->SetAnchors(area.Min() / size, area.Max() / size);
  _lastSafeArea = area;
}

}  // namespace skyrend
