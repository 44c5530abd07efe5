#pragma once
// The game's one currency. It keeps and saves the coin balance and shows every change as a short flight of
// coin icons between the counter and where the coins came from or went to. The balance changes at once (and
// is saved before anything flies); the counter follows in steps as the coins arrive or leave and ends on the
// true balance when the whole flight is over. Its coins are the world TemplatePool's copies of the coin
// template, kept asleep under the counter's container; one wallet at a time owns that template's copies.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenHandle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class TextLabel;

class Wallet final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Wallet)

  // The true balance, never below 0.
  int Value() const { return _targetValue; }
  bool HaveCoins(int count) const { return _targetValue >= count; }
  // Earns count coins (above 0) that fly from `from` to the counter's icon. The handle completes when the
  // whole flight is over.
  TweenHandle Add(SceneObject& from, int count);
  // Spends count coins (above 0) that fly from the icon to `to`; refused (an empty handle) when the balance
  // is short.
  TweenHandle Take(SceneObject& to, int count);
  // Spends without any flight; refused when the balance is short.
  void Take(int count);

  static void Describe(TypeBuilder<Wallet>& type);

 protected:
  void OnCreate() override;

 private:
  TweenHandle ChangeAnimated(SceneObject& source, SceneObject& destination, int change);
  void Save();
  // Shows a number on the counter; a negative one is refused with an error naming "newValue".
  void UpdateValue(int newValue);
  // A leaving coin's step down; one that would go below 0 is skipped, not refused.
  void StepDown(int step);
  // Where a coin starts or lands: screen elements are there already, world objects are projected.
  glm::vec3 ScreenPointOf(const SceneObject& object) const;
  // An idle coin of the wallet's own, placed at `at` and shown; none when every one is in the air.
  SceneObject* TakeCoin(const glm::vec3& at);
  void ReturnCoin(const Handle<SceneObject>& coin);
  const Component* Self() const { return this; }

  Handle<SceneObject> _icon;
  Handle<TextLabel> _text;
  TemplateRef _coinTemplate;
  Handle<SceneObject> _spawnedCoinsContainer;
  int _maxSpawnedCoins = 10;
  glm::vec2 _spawnSpreadMultiplier{1.0f, 1.0f};
  float _minDuration = 0.5f;
  float _maxDuration = 0.9f;

  int _currentValue = 0;
  int _targetValue = 0;
};

}  // namespace skyrend
