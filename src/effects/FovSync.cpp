/*
 * Looks up its own camera once, at creation, then copies the parent's field of view every frame;
 * if either handle is empty, nothing changes.
 */
#include "effects/FovSync.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void FovSync::OnCreate() {
  _camera = Owner().GetComponent<Camera>();
}

void FovSync::OnFrame(float) {
  Camera* parent = _parent.Get();
  Camera* camera = _camera.Get();
  if (parent && camera) camera->SetFieldOfView(parent->FieldOfView());
}

void FovSync::Describe(TypeBuilder<FovSync>& type) {
  type.Field("_parent", &FovSync::_parent);
}

}  // namespace skyrend
