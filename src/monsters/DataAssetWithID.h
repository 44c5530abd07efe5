#pragma once
// A data asset with a persistent, unique text id (a GUID) that keys its saved state ("<id>_unlocked").
// The id is a stored field; an asset without one, or with one another live asset already holds, gets a fresh
// one when it registers. The registry repairs and logs inconsistencies instead of failing.
#include <string>

#include "platform/content/DataAsset.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend::models {

class AssetIdRegistry;

class DataAssetWithID : public DataAsset {
 public:
  const std::string& InternalID() const { return _internalId; }

  // Subclasses list the stored id with their own fields: `DataAssetWithID::DescribeId(type);`.
  template <class T>
  static void DescribeId(TypeBuilder<T>& type) {
    type.Field("_internalId", &DataAssetWithID::_internalId);
    type.Check([](const T& asset, CheckContext& c) { CheckId(asset, c); });
  }

 protected:
  void OnEnable() override;
  void OnAfterDeserialize() override;
  void OnBeforeSerialize() override;
  void OnDestroy() override;

  std::string _internalId;  // written only by the registry (and by repair tests)

 private:
  friend class AssetIdRegistry;
  AssetIdRegistry& IdRegistry() const;
  static void CheckId(const DataAssetWithID& asset, CheckContext& c);

  bool _internalIdWasUpdated = false;
};

}  // namespace skyrend::models
