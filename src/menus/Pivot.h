#pragma once
// One slot of the roster ring. The slot turns about the ring's centre; its offset child, pushed out to the
// ring's radius, carries the monster.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class SceneObject;

class Pivot final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Pivot)

  SceneObject* GetAttachTransform() const { return _offset.Get(); }
  void SetOffset(const glm::vec3& offset);

  static void Describe(TypeBuilder<Pivot>& type);

 private:
  Handle<SceneObject> _offset;
};

}  // namespace skyrend
