#pragma once
// A patch of sticky ground: monsters inside move slower and lose health on the patch's own beat.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MonsterMovement;
class Timer;

class SlowDown : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(SlowDown)
  SlowDown();
  ~SlowDown() override;

  // After the movements have reset their factor for the frame, so the slowing holds in the physics steps
  // that follow.
  int ExecutionOrder() const override { return 100; }

  const std::vector<Handle<MonsterMovement>>& Monsters() const { return _monsters; }

  static void Describe(TypeBuilder<SlowDown>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;
  void OnAfterFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnTick();

  float _damage = 1.0f;
  float _duration = 0.5f;
  float _speedFactor = 0.7f;

  std::vector<Handle<MonsterMovement>> _monsters;
  std::unique_ptr<Timer> _timer;
};

}  // namespace skyrend
