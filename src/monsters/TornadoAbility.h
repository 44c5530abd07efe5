#pragma once
// A whirlwind: for its duration the monster spins faster, takes no damage and strikes down every live
// monster within its attack area, frame after frame.
#include <array>

#include "monsters/StrikingAbility.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;

class TornadoAbility : public StrikingAbility {
 public:
  SKYREND_COMPONENT_NAME(TornadoAbility)
  // Colliders examined per frame, the whirlwind's own among them.
  static constexpr int QueryCapacity = 8;

  float Cooldown() const override { return _cooldown + _duration; }
  bool CanUse() const override { return true; }
  void Use() override;
  float TransformSpeed(float speed) const override { return IsUse() ? _speedMultiplier * speed : speed; }
  float TransformRange(float range) const override { return range; }

  static void Describe(TypeBuilder<TornadoAbility>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void Stop();

  Handle<SceneObject> _particles;
  float _cooldown = 2.0f;
  float _duration = 3.0f;
  float _speedMultiplier = 1.5f;

  std::array<Collider*, QueryCapacity> _lastColliders{};
};

}  // namespace skyrend
