#pragma once
// Drives a monster's special move: initialises it once, then uses it whenever its cooldown has passed and
// it can be used, while the monster lives.
#include "monsters/IMonsterAbility.h"
#include "platform/content/InterfaceRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;

class AbilityUser : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(AbilityUser)
  // How often a ready move asks whether it can be used: the leap's question is a physics query.
  static constexpr float PollInterval = 0.5f;

  int Uses() const { return _uses; }

  static void Describe(TypeBuilder<AbilityUser>& type);

 protected:
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  InterfaceRef<IMonsterAbility> _ability;
  LayerBits _monstersLayerMask;
  float _firstDelay = 5.0f;

  Handle<Monster> _monster;
  float _wait = 0.0f;
  int _uses = 0;
  bool _initialized = false;
};

}  // namespace skyrend
