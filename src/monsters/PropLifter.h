#pragma once
// A monster that fights with the arena's loose props: it takes a prop lying within its reach into its hand,
// carries it, and throws it at the helicopter once the helicopter comes within throwing range. A throw
// that meets nothing is smashed when it has flown past where the helicopter was, so a miss does not fly
// on for ever; a lifter that dies drops what it holds in pieces.
#include <array>

#include "core/DamageSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class Monster;
class Prop;

class PropLifter : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(PropLifter)
  // How often an empty hand looks round for a prop: the look is a physics query.
  static constexpr float SearchInterval = 0.5f;
  // Seconds a prop is carried at least before it is thrown, so the lift reads as one.
  static constexpr float HoldBeforeThrow = 0.8f;
  // Throws still in flight that the lifter keeps an eye on.
  static constexpr int TrackedThrows = 4;

  Prop* Held() const { return _held.Get(); }
  int Throws() const { return _throws; }

  static void Describe(TypeBuilder<PropLifter>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;

 private:
  void OnDied(Monster& monster, DamageSource source);
  void TryTake();
  void TryThrow();
  void WatchThrows(float dt);

  Handle<SceneObject> _hand;
  LayerBits _propsLayerMask;
  // How far from the monster a prop may lie to be taken.
  float _reach = 4.0f;
  // How near, on the ground, the helicopter must be to be thrown at.
  float _throwRange = 12.0f;
  float _damage = 1.0f;
  // Seconds between one throw and the next lift.
  float _cooldown = 4.0f;

  struct Flight {
    Handle<Prop> prop;
    float secondsLeft = 0.0f;
  };

  Handle<Monster> _monster;
  Handle<Prop> _held;
  float _heldFor = 0.0f;
  float _wait = 0.0f;
  int _throws = 0;
  std::array<Flight, TrackedThrows> _flights{};
  std::array<Collider*, 16> _found{};
};

}  // namespace skyrend
