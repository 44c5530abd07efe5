#pragma once
// A small person of the arena: stands about, strolls near home and flees from living monsters. The crowd
// touches nothing; it only looks where the monsters are.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"
#include "world/IdlePeopleState.h"
#include "world/PanicPeopleState.h"
#include "world/WalkPeopleState.h"

namespace skyrend {
template <class T>
class TypeBuilder;
class Animator;
class NavMeshAgent;
}  // namespace skyrend

namespace skyrend::people {

class People : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(People)

  float WalkRadius() const { return _walkRadius; }
  float ViewRadius() const { return _viewRadius; }
  LayerBits MonstersLayerMask() const { return _monstersLayerMask; }
  const glm::vec3& BasePosition() const { return _basePosition; }

  // Throws ArgumentNullError("state").
  void ChangeState(interfaces::PeopleState* state);
  void MoveTo(const glm::vec3& position);

  interfaces::PeopleState* State() const { return _state; }
  IdlePeopleState& Idle() { return _idle; }
  WalkPeopleState& Walk() { return _walk; }
  PanicPeopleState& Panic() { return _panic; }
  // The last value given to the animation's "Speed".
  float AnimationSpeed() const { return _animationSpeed; }

  static void Describe(TypeBuilder<People>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  float _walkRadius = 20.0f;
  float _viewRadius = 5.0f;
  LayerBits _monstersLayerMask;
  glm::vec3 _basePosition{0.0f};

  Handle<NavMeshAgent> _agent;
  Handle<Animator> _animator;
  interfaces::PeopleState* _state = nullptr;
  glm::vec3 _lastPosition{0.0f};
  float _animationSpeed = 0.0f;

  IdlePeopleState _idle;
  WalkPeopleState _walk;
  PanicPeopleState _panic;
};

}  // namespace skyrend::people
