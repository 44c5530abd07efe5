#pragma once
// The ids of the data assets that carry one (DataAssetWithID), both ways: asset to id and id to asset. One
// registry per asset cache, that is per World: the game has one, each test makes its own.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Handle.h"

namespace skyrend::models {

class DataAssetWithID;

class AssetIdRegistry {
 public:
  // Brings the asset and the maps in line, repairing and logging what does not match.
  void ProcessRegistration(DataAssetWithID& obj);
  // Adding an id that is already taken (without `replace`) fails with ArgumentError.
  void RegisterObject(DataAssetWithID& obj, bool replace);
  void UnregisterObject(DataAssetWithID& obj);
  static void GenerateInternalId(DataAssetWithID& obj);
  // A new random id: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
  static std::string NewGuid();

  // The id the asset is registered under, or none.
  const std::string* IdOf(const DataAssetWithID& obj) const;
  bool HasId(std::string_view id) const { return _stringToObject.count(id) > 0; }
  // The live asset registered under the id: none when absent or when that asset was destroyed.
  DataAssetWithID* Find(std::string_view id) const;

 private:
  static std::uint64_t KeyOf(const DataAssetWithID& obj);

  // By object identity; an entry outlives its destroyed asset until it is unregistered.
  std::map<std::uint64_t, std::string> _objectToString;
  std::map<std::string, Handle<DataAssetWithID>, std::less<>> _stringToObject;
};

}  // namespace skyrend::models
