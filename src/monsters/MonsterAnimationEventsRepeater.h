#pragma once
// Turns the clip events of the object that plays the monster's animations into events gameplay code can
// subscribe to.
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MonsterAnimationEventsRepeater : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterAnimationEventsRepeater)
  MonsterAnimationEventsRepeater();

  Event<> Attacked;
  Event<> Died;
  Event<> Winned;

  // Called by clip events by these names.
  void Attack() { Attacked.Raise(); }
  void HideBody() { Died.Raise(); }
  void WinAnimEnd() { Winned.Raise(); }

  static void Describe(TypeBuilder<MonsterAnimationEventsRepeater>& type);
};

}  // namespace skyrend
