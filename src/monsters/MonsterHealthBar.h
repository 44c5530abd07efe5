#pragma once
// The small screen-space bar over a monster: a health slider that eases towards the health left and fades
// out on death, with the monster's level and the number of boxes it drops.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup;
class Monster;
class Slider;
class TextLabel;

class MonsterHealthBar : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterHealthBar)

  Monster* GetMonster() const { return _monster.Get(); }

  void Initialize(Monster& monster);

  static void Describe(TypeBuilder<MonsterHealthBar>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnAfterFrame(float dt) override;

 private:
  Handle<TextLabel> _level;
  Handle<TextLabel> _resources;
  glm::vec3 _offset{0.0f};
  float _lerpSpeedMultiplier = 5.0f;

  Handle<Slider> _bar;
  bool _hidden = false;  // under the cloud cover, as the camera sees it
  Handle<CanvasGroup> _group;
  Handle<Monster> _monster;
  float _targetValue = 0.0f;
};

}  // namespace skyrend
