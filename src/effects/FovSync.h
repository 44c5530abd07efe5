#pragma once
// Keeps its camera's field of view equal to another camera's, so cameras drawn over one another line up.
#include "platform/camera/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class FovSync : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(FovSync)
  static void Describe(TypeBuilder<FovSync>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  Handle<Camera> _parent;
  Handle<Camera> _camera;
};

}  // namespace skyrend
