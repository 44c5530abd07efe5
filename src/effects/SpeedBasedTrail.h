#pragma once
// Draws its object's trail only while the object moves more than a set distance a frame.
#include <glm/vec3.hpp>

#include "platform/render/TrailRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class SpeedBasedTrail : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(SpeedBasedTrail)
  static void Describe(TypeBuilder<SpeedBasedTrail>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  float _minimalSpeed = 0.1f;

  Handle<TrailRenderer> _trail;
  glm::vec3 _previousPosition{0.0f};
};

}  // namespace skyrend
