/*
 * On creation, instantiates the timer template once per listed spawner and hands the new label to
 * that spawner.
 */
#include "monsters/TimersHolder.h"

#include "monsters/MonsterSpawner.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void TimersHolder::OnCreate() {
  for (const Handle<MonsterSpawner>& spawner : _spawners) {
    SceneObject& label = GetWorld().Instantiate(_timerTemplate.Ref(), &Owner());
    // The template's root object must carry a TextLabel, because the component is dereferenced
    // straight away.
    spawner->Initialize(*label.GetComponent<TextLabel>());
  }
}

void TimersHolder::Describe(TypeBuilder<TimersHolder>& type) {
  type.Field("_timerTemplate", &TimersHolder::_timerTemplate).Field("_spawners", &TimersHolder::_spawners);
}

}  // namespace skyrend
