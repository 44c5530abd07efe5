#pragma once
// The run-time materials made from material assets: one per asset, shared by every renderer that names the
// asset, as renderers that name one shared material would share it. An asset cache keeps one of these
// (AssetCache::Extension<AssetMaterials>()), so the materials last as long as the assets.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/Material.h"

namespace skyrend {

class MaterialAsset;

class AssetMaterials {
 public:
  // The material of a loaded asset, made on first use.
  std::shared_ptr<Material> For(const MaterialAsset& asset);
  // A fresh material with the asset's shader and properties.
  static std::shared_ptr<Material> Make(const MaterialAsset& asset);
  // The material of `asset`, shared through its cache when it has one.
  static std::shared_ptr<Material> Shared(const MaterialAsset& asset);

 private:
  // Keyed by the asset's id with its generation, so a destroyed asset's slot never hands out its material.
  std::map<std::uint64_t, std::shared_ptr<Material>> _made;
};

}  // namespace skyrend
