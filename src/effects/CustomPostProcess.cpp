/*
 * Resolves the material asset once, at creation, and draws each image with that shared result; a
 * handle filled in later has no effect until OnCreate runs.
 */
#include "effects/CustomPostProcess.h"

#include "platform/content/MaterialAsset.h"
#include "platform/content/TypeBuilder.h"
#include "platform/render/AssetMaterials.h"

namespace skyrend {

void CustomPostProcess::OnCreate() {
  if (MaterialAsset* asset = _material.Get()) _passMaterial = AssetMaterials::Shared(*asset);
}

void CustomPostProcess::OnRenderImage(ImagePass& pass) {
  // Both are checked because the handle can go empty while _passMaterial is still held.
  if (_material && _passMaterial) pass.Blit(*_passMaterial);
}

void CustomPostProcess::Describe(TypeBuilder<CustomPostProcess>& type) {
  type.Field("_material", &CustomPostProcess::_material);
}

}  // namespace skyrend
