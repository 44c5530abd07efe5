#pragma once
// The input source of a monster that never moves by itself.
#include "core/IInput.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class EmptyInput : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(EmptyInput)

  Event<>& AbilityUsed() override { return _abilityUsed; }
  Event<>& PropThrowed() override { return _propThrowed; }
  glm::vec2 Direction() const override { return glm::vec2(0.0f); }
  void Lock() override {}

  static void Describe(TypeBuilder<EmptyInput>& type);

 protected:
  void OnCreate() override;

 private:
  Event<> _abilityUsed;
  Event<> _propThrowed;
};

}  // namespace skyrend
