#pragma once
// The status widget that floats on the screen above the player's helicopter: health as a gliding bar, the
// overall experience level as a number and the cargo as carried boxes over capacity. It fades out while the
// helicopter is down and back in after the revival.
#include <glm/vec3.hpp>

#include "core/CauseType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup;
class Helicopter;
class Slider;
class TextLabel;

class HelicopterHealthBar final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(HelicopterHealthBar)

  float TargetValue() const { return _targetValue; }

  static void Describe(TypeBuilder<HelicopterHealthBar>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnPhysicsStep(float dt) override;

 private:
  void OnCargoChanged(int difference, CauseType cause);
  void OnLevelChanged();

  Handle<Helicopter> _player;
  Handle<TextLabel> _level;
  Handle<TextLabel> _cargo;
  glm::vec3 _offset{0.0f};
  float _lerpSpeedMultiplier = 5.0f;

  Handle<Slider> _bar;
  Handle<CanvasGroup> _group;
  float _targetValue = 1.0f;
};

}  // namespace skyrend
