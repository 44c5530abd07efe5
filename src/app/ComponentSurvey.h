#pragma once
// The components of a few types that a search of the world finds, kept between searches. Walking every
// object and casting every component is what a search costs; the list of candidates only changes when the
// world makes or frees an object or component (a level loaded or unloaded, a monster spawned, a copy built
// for a pool, a prop destroyed), which World::ContentsVersion tells. Until then a search filters the kept
// candidates by the same tests World::FindObjectsOfType makes (active, created, enabled, not on its way out),
// so it answers exactly as that walk would, in the same order, whatever was switched on or off meanwhile.
//
// A new candidate list takes one walk, and one cast per concrete type rather than per component.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

template <class... Ts>
class ComponentSurvey {
 public:
  explicit ComponentSurvey(const World& world) : _world(world) {}
  ComponentSurvey(const ComponentSurvey&) = delete;
  ComponentSurvey& operator=(const ComponentSurvey&) = delete;

  // World::FindObjectsOfType<T>(includeInactive), into `out` (cleared first).
  template <class T>
  void Find(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    for (const Candidate& c : Candidates<T>())
      if (Passes(*c.component, includeInactive)) out.push_back(static_cast<T*>(c.cast));
  }
  // World::FindObjectOfType<T>(includeInactive).
  template <class T>
  T* FindFirst(bool includeInactive = false) {
    for (const Candidate& c : Candidates<T>())
      if (Passes(*c.component, includeInactive)) return static_cast<T*>(c.cast);
    return nullptr;
  }

  // How many times the candidates were gathered anew (for tests and benchmarks).
  long long Renewals() const { return _renewals; }

 private:
  static constexpr std::size_t Count = sizeof...(Ts);

  struct Candidate {
    Component* component;
    void* cast;  // the component as the list's type
  };
  // Which of the surveyed types a concrete component type is, worked out once per type.
  struct Kind {
    std::type_index type;
    std::array<bool, Count> is;
  };

  template <class T, std::size_t I = 0>
  static constexpr std::size_t IndexOf() {
    static_assert(I < Count, "the type is not one this survey keeps");
    if constexpr (std::is_same_v<T, std::tuple_element_t<I, std::tuple<Ts...>>>)
      return I;
    else
      return IndexOf<T, I + 1>();
  }

  template <class T>
  const std::vector<Candidate>& Candidates() {
    if (_version != _world.ContentsVersion() || !_gathered) Gather();
    return _candidates[IndexOf<T>()];
  }

  // The tests of World::FindObjectsOfType, less the destroy request of the owner, which a gathered
  // candidate may have gained since.
  static bool Passes(const Component& c, bool includeInactive) {
    const SceneObject& o = c.Owner();
    if (o.IsDestroyRequested()) return false;
    if (includeInactive) return true;
    return o.ActiveInHierarchy() && c.IsCreated() && c.Enabled();
  }

  const Kind& KindOf(Component& c) {
    const std::type_index type(typeid(c));
    for (const Kind& k : _kinds)
      if (k.type == type) return k;
    Kind k{type, {}};
    std::size_t i = 0;
    ((k.is[i++] = dynamic_cast<Ts*>(&c) != nullptr), ...);
    _kinds.push_back(k);
    return _kinds.back();
  }

  void Gather() {
    for (auto& list : _candidates) list.clear();
    // Every component of every object not on its way out, in creation order: the walk FindObjectsOfType
    // makes, before its per-call tests.
    _walk = _world.FindObjectsOfType<Component>(true);
    for (Component* c : _walk) {
      const Kind& kind = KindOf(*c);
      std::size_t i = 0;
      ((kind.is[i] ? _candidates[i].push_back({c, static_cast<void*>(dynamic_cast<Ts*>(c))}) : void(), ++i),
       ...);
    }
    _version = _world.ContentsVersion();
    _gathered = true;
    ++_renewals;
  }

  const World& _world;
  std::array<std::vector<Candidate>, Count> _candidates;
  std::vector<Kind> _kinds;
  std::vector<Component*> _walk;
  std::uint64_t _version = 0;
  bool _gathered = false;
  long long _renewals = 0;
};

}  // namespace skyrend
