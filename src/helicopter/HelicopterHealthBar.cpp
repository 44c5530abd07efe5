/*
 * Shows the helicopter's health, cargo and level in a bar that follows it on screen. Health and
 * fading are polled each frame and the position is set in the physics step, while the two texts
 * change on the helicopter's events.
 */
#include "helicopter/HelicopterHealthBar.h"

#include <string>

#include "helicopter/Helicopter.h"
#include "helicopter/HelicopterModifiers.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void HelicopterHealthBar::OnCreate() {
  _bar = Owner().GetComponent<Slider>();
  _group = Owner().GetComponent<CanvasGroup>();
}

void HelicopterHealthBar::OnEnable() {
  if (Helicopter* player = _player.Get()) {
    player->CargoChanged.Subscribe(this, &HelicopterHealthBar::OnCargoChanged);
    player->LevelChanged.Subscribe(this, &HelicopterHealthBar::OnLevelChanged);
  }
}

void HelicopterHealthBar::OnDisable() {
  if (Helicopter* player = _player.Get()) {
    player->CargoChanged.Unsubscribe(this, &HelicopterHealthBar::OnCargoChanged);
    player->LevelChanged.Unsubscribe(this, &HelicopterHealthBar::OnLevelChanged);
  }
}

void HelicopterHealthBar::OnStart() {
  // Only the level is filled here; the cargo text waits for CargoChanged, which the helicopter
  // also raises from its own OnStart.
  OnLevelChanged();
}

void HelicopterHealthBar::OnFrame(float dt) {
  const Helicopter* player = _player.Get();
  if (!player) return;
  // Health points become a fraction for the slider: 1.5 of 3 gives 0.5.
  _targetValue = player->HealthPoints() / player->MaxHP();
  const float t = _lerpSpeedMultiplier * dt;
  // The clamped share makes a long frame stop at the target value instead of passing it.
  if (Slider* bar = _bar.Get()) bar->SetValue(MathUtil::LerpClamped(bar->Value(), _targetValue, t));
  if (CanvasGroup* group = _group.Get())
    group->SetAlpha(MathUtil::LerpClamped(group->Alpha(), player->HealthPoints() > 0 ? 1.0f : 0.0f, t));
}

void HelicopterHealthBar::OnPhysicsStep(float) {
  const Helicopter* player = _player.Get();
  Camera* camera = Camera::Main(GetWorld());
  if (!player || !camera) return;
  // The offset is added in world space, before projection, so its size on screen can change with
  // the camera's distance. The projected z is then dropped to keep the bar at z 0.
  glm::vec3 screen = camera->WorldToScreenPoint(player->Owner().Position() + _offset);
  screen.z = 0.0f;
  Owner().SetPosition(screen);
}

// Ignores the difference and reads the current totals, so a notice with difference 0 still
// refreshes the maximum.
void HelicopterHealthBar::OnCargoChanged(int, CauseType) {
  const Helicopter* player = _player.Get();
  TextLabel* label = _cargo.Get();
  if (player && label)
    label->SetText(std::to_string(player->Cargo()) + "/" + std::to_string(player->MaxCargo()));
}

void HelicopterHealthBar::OnLevelChanged() {
  const Helicopter* player = _player.Get();
  TextLabel* label = _level.Get();
  if (!player || !label) return;
  const HelicopterModifiers* modifiers = player->Modifiers();
  label->SetText(std::to_string(modifiers ? modifiers->CurrentLevel() : 0));
}

void HelicopterHealthBar::Describe(TypeBuilder<HelicopterHealthBar>& type) {
  type.Field("_player", &HelicopterHealthBar::_player)
      .Field("_level", &HelicopterHealthBar::_level)
      .Field("_cargo", &HelicopterHealthBar::_cargo)
      .Field("_offset", &HelicopterHealthBar::_offset)
      .Field("_lerpSpeedMultiplier", &HelicopterHealthBar::_lerpSpeedMultiplier);
}

}  // namespace skyrend
