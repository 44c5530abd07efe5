#pragma once
// An authored data record (the upgrade model, a monster kind, a material). A World's AssetCache loads each
// asset file once, enables the asset right after it was read and keeps it until the cache goes: assets
// outlive the scenes that use them, and scenes share them by reference (weak handles that read as none once
// it is gone).
#include <string>

#include "platform/scene/Object.h"

namespace skyrend {

class AssetCache;
class World;

class DataAsset : public Object {
 public:
  // The file name without folders and extension ("Walker" for "assets/monsters/Walker.asset.json").
  const std::string& AssetName() const { return _name; }
  // The content path it was loaded from; empty for an asset made in code.
  const std::string& Path() const { return _path; }
  bool IsEnabled() const { return _enabled; }
  bool IsLoaded() const { return _cache != nullptr; }
  AssetCache& Cache() const;
  World& GetWorld() const;

 protected:
  DataAsset() = default;

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Right after the loader has read the stored fields, and right before a writer writes them.
  virtual void OnAfterDeserialize() {}
  virtual void OnBeforeSerialize() {}

 private:
  friend class AssetCache;
  AssetCache* _cache = nullptr;
  std::string _name;
  std::string _path;
  bool _enabled = false;
};

}  // namespace skyrend
