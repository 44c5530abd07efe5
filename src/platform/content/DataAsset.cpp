/*
 * Gives an asset access to its cache, and through it the World, throwing while no cache holds it.
 */
#include "platform/content/DataAsset.h"

#include "platform/Errors.h"
#include "platform/content/AssetCache.h"

namespace skyrend {

AssetCache& DataAsset::Cache() const {
  if (!_cache)
    throw InvalidOperationError(std::string("data asset '") + _name + "' is not held by an asset cache");
  return *_cache;
}

World& DataAsset::GetWorld() const {
  return Cache().GetWorld();
}

}  // namespace skyrend
