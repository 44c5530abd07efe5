#pragma once
// One state of a person's little state machine. A person owns one object of each state and enters it
// afresh at every change, so walking about allocates nothing.
#include <array>

namespace skyrend {
class Collider;
class NavMeshAgent;
class Monster;
}  // namespace skyrend

namespace skyrend::people {
class People;
}

namespace skyrend::people::interfaces {

class PeopleState {
 public:
  // Colliders examined per look around.
  static constexpr int ViewCapacity = 8;

  virtual ~PeopleState() = default;

  // Throws ArgumentNullError("people") or ("agent").
  void Enter(People* people, NavMeshAgent* agent);
  void Exit() { OnExit(); }
  // Nothing runs while the agent is off the navigation mesh.
  void Update(float deltaTime);

 protected:
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnUpdate(float) {}
  virtual void OnReachDestination() {}

  People& GetPeople() const { return *_people; }
  NavMeshAgent& Agent() const { return *_agent; }

  // The living monsters within the person's view, in the buffer's order; returns how many colliders the
  // look found (at most ViewCapacity), and the first living monster through `first` (null when none).
  int LookAround(Monster** first);
  std::array<Collider*, ViewCapacity>& LastColliders() { return _lastColliders; }

 private:
  People* _people = nullptr;
  NavMeshAgent* _agent = nullptr;
  std::array<Collider*, ViewCapacity> _lastColliders{};
};

}  // namespace skyrend::people::interfaces
