#include "monsters/MonsterAnimationEventsRepeater.h"

#include "platform/content/TypeBuilder.h"

namespace skyrend {

// Exposed when made, so content checks can see the operations on the component's prototype too.
MonsterAnimationEventsRepeater::MonsterAnimationEventsRepeater() {
  ExposeOperation("Attack", [this] { Attack(); });
  ExposeOperation("HideBody", [this] { HideBody(); });
  ExposeOperation("WinAnimEnd", [this] { WinAnimEnd(); });
}

void MonsterAnimationEventsRepeater::Describe(TypeBuilder<MonsterAnimationEventsRepeater>&) {}

}  // namespace skyrend
