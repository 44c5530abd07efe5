/*
 * Handles a renderer's shared and own materials, and its membership in the RenderSystem's list.
 */
#include "platform/render/Renderer.h"

#include "platform/content/MaterialAsset.h"
#include "platform/content/TypeBuilder.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
  type.Field("material", &Renderer::_materialAsset);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _shared = std::move(material);
  // A leftover instance would otherwise keep hiding the new material.
  _instance.reset();
}

Material& Renderer::MaterialInstance() {
  if (!_instance) _instance = _shared ? _shared->Clone() : std::make_shared<Material>();
  return *_instance;
}

void Renderer::OnCreate() {
  OnWarmed();
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_renderers.Add(this);
}

void Renderer::OnWarmed() {
  // Runs at warming and again from OnCreate; a material already present is kept, so the second
  // call changes nothing.
  if (!_shared)
    if (MaterialAsset* asset = _materialAsset.Get()) _shared = AssetMaterials::Shared(*asset);
}

void Renderer::OnDestroy() {
  // Null when no RenderSystem exists, and then there is no list to leave.
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_renderers.Remove(this);
}

}  // namespace skyrend
