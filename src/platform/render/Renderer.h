#pragma once
// The base of everything drawn with a material. A renderer draws its shared material (one asset seen by
// many renderers) unless it has made its own instance: MaterialInstance() copies the shared material on
// first use, and from then on changes go to this renderer alone, as for a tinted monster or a shadow whose
// targeting circle grows. Disabling the component hides it. Content names a material asset; the renderer
// takes that asset's shared material when it is created, unless code gave it one first.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class MaterialAsset;
template <class T>
class TypeBuilder;

class Renderer : public Component {
 public:
  SKYREND_COMPONENT_NAME(Renderer)

  const std::shared_ptr<Material>& SharedMaterial() const { return _shared; }
  // Also drops an instance made earlier: the renderer shows the new material as given.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy (of a default material when there is no shared one).
  Material& MaterialInstance();
  bool HasMaterialInstance() const { return _instance != nullptr; }
  // What the renderer draws with: its instance, else its shared material; null when it has neither.
  const Material* DrawnMaterial() const { return _instance ? _instance.get() : _shared.get(); }
  // The authored material asset, or null.
  MaterialAsset* SharedMaterialAsset() const { return _materialAsset.Get(); }

  // The fields every renderer kind has; the kinds are registered with Renderer as their base.
  static void Describe(TypeBuilder<Renderer>& type);

 protected:
  Renderer() = default;
  void OnCreate() override;
  // A warmed copy's material is made while it sleeps, so its first hand-out makes none.
  void OnWarmed() override;
  void OnDestroy() override;

 private:
  Handle<MaterialAsset> _materialAsset;
  std::shared_ptr<Material> _shared;
  std::shared_ptr<Material> _instance;
};

}  // namespace skyrend
