#pragma once
// The boss's brain: it stands where it is and turns to face the helicopter when it comes within reach.
#include "monsters/HelicopterChase.h"
#include "monsters/MonsterBrain.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class SceneObject;

class BossAI : public MonsterBrain {
 public:
  SKYREND_COMPONENT_NAME(BossAI)
  static constexpr float RotationSpeed = 10.0f;
  static constexpr float AimLength = 1.0f / 500.0f;

  void Lock() override { _isLocked = true; }

  SceneObject* LastHeliTarget() const { return _chase.LastTarget(); }

  static void Describe(TypeBuilder<BossAI>& type);

 protected:
  void OnFrame(float dt) override;
  void OnMonsterDied() override;

 private:
  LayerBits _helicopterLayerMask;

  HelicopterChase _chase;
  bool _isLocked = false;
};

}  // namespace skyrend
