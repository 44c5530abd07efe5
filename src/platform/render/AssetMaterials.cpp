/*
 * Turns material assets into run-time materials, remembering them by asset id so repeated requests
 * share one object.
 */
#include "platform/render/AssetMaterials.h"

#include "platform/content/AssetCache.h"
#include "platform/content/MaterialAsset.h"

namespace skyrend {

std::shared_ptr<Material> AssetMaterials::For(const MaterialAsset& asset) {
  // Generation 2 with index 5 gives 0x200000005; widening comes first so the shift keeps the
  // generation's bits.
  const std::uint64_t key = (std::uint64_t(asset.Id().generation) << 32) | asset.Id().index;
  // A new key inserts a null pointer, which the reference then fills in place.
  auto& made = _made[key];
  if (!made) made = Make(asset);
  return made;
}

std::shared_ptr<Material> AssetMaterials::Make(const MaterialAsset& asset) {
  auto material = std::make_shared<Material>(asset.Shader(), asset.AssetName());
  for (const MaterialColor& c : asset.Colors()) material->SetColor(c.name, c.value);
  for (const MaterialFloat& f : asset.Floats()) material->SetFloat(f.name, f.value);
  return material;
}

std::shared_ptr<Material> AssetMaterials::Shared(const MaterialAsset& asset) {
  // An asset that is not loaded gets a separate, unremembered material on each call.
  return asset.IsLoaded() ? asset.Cache().Extension<AssetMaterials>().For(asset) : Make(asset);
}

}  // namespace skyrend
