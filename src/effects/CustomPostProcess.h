#pragma once
// Draws its camera's finished image through a material in one full-screen pass; without a material the image
// is shown as it was drawn.
#include <memory>

#include "platform/camera/ImagePass.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Material;
class MaterialAsset;

class CustomPostProcess : public Behaviour, public IImageEffect {
 public:
  SKYREND_COMPONENT_NAME(CustomPostProcess)
  static void Describe(TypeBuilder<CustomPostProcess>& type);

  void OnRenderImage(ImagePass& pass) override;

 protected:
  void OnCreate() override;

 private:
  Handle<MaterialAsset> _material;
  std::shared_ptr<Material> _passMaterial;  // held here: the pass keeps only a pointer until it is drawn
};

}  // namespace skyrend
