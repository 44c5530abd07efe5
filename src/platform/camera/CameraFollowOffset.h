#pragma once
// Where a virtual camera sits relative to its follow target, in world axes. Game code may rewrite it at any
// time (the helicopter's camera pulls back by growing its z); the camera uses it from the next update on.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CameraFollowOffset final : public Component {
 public:
  SKYREND_COMPONENT_NAME(CameraFollowOffset)
  const glm::vec3& Offset() const { return _offset; }
  void SetOffset(const glm::vec3& offset) { _offset = offset; }

  static void Describe(TypeBuilder<CameraFollowOffset>& type);

 private:
  glm::vec3 _offset{0.0f, 0.0f, -10.0f};
};

}  // namespace skyrend
