#pragma once
// Gives each listed spawner its countdown label, made from one template under this UI container.
#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MonsterSpawner;

class TimersHolder : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(TimersHolder)

  static void Describe(TypeBuilder<TimersHolder>& type);

 protected:
  void OnCreate() override;

 private:
  TemplateRef _timerTemplate;
  std::vector<Handle<MonsterSpawner>> _spawners;
};

}  // namespace skyrend
