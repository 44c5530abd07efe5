#pragma once
// The "alive/all" counter of a level's enemies, rewritten at each enemy death.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Level;
class Monster;
class TextLabel;

class EnemiesCount final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(EnemiesCount)

  static void Describe(TypeBuilder<EnemiesCount>& type);

 protected:
  void OnEnable() override;

 private:
  void OnEnemyDied(Monster& monster);

  Handle<Level> _level;
  Handle<TextLabel> _text;
};

}  // namespace skyrend
