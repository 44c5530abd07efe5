#pragma once
// Bobs its object back and forth between where it was placed and that place plus an offset, each object at
// its own phase.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/IReusable.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Wobble : public Behaviour, public IReusable {
 public:
  SKYREND_COMPONENT_NAME(Wobble)
  static void Describe(TypeBuilder<Wobble>& type);

  // Back on its pivot with a phase of its own, as a fresh copy starts.
  void OnReused() override;

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void DrawPhase();

  glm::vec3 _offset{0.0f, 1.0f, 0.0f};
  float _speed = 1.0f;

  glm::vec3 _basePosition{0.0f};
  float _timeOffset = 0.0f;
};

}  // namespace skyrend
