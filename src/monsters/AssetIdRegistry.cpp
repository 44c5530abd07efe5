/*
 * Keeps two maps, from id to asset handle and from asset key to id, so that either can be found
 * from the other. ProcessRegistration reconciles them: a registered asset keeps its recorded id,
 * an asset without an id gets a new one, and a clash over an id depends on whether its other
 * holder still exists.
 */
#include "monsters/AssetIdRegistry.h"

#include <array>
#include <random>

#include "monsters/DataAssetWithID.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace skyrend::models {

std::uint64_t AssetIdRegistry::KeyOf(const DataAssetWithID& obj) {
  // The index fills the upper half and the generation the lower: index 2 with generation 3 gives
  // 0x0000000200000003.
  return (static_cast<std::uint64_t>(obj.Id().index) << 32) | obj.Id().generation;
}

std::string AssetIdRegistry::NewGuid() {
  std::random_device device;
  std::array<unsigned char, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    // One draw fills four bytes, lowest first, so 0x11223344 is stored as 44 33 22 11.
    const unsigned int r = device();
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits; 32 digits and 4 dashes
    // make the 36 characters reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0F];
  }
  return out;
}

void AssetIdRegistry::GenerateInternalId(DataAssetWithID& obj) {
  obj._internalId = NewGuid();
  obj._internalIdWasUpdated = true;
}

void AssetIdRegistry::RegisterObject(DataAssetWithID& obj, bool replace) {
  // Without replace, an id that is already taken throws before either map has changed.
  if (replace) {
    _stringToObject[obj._internalId] = Handle<DataAssetWithID>(&obj);
  } else if (!_stringToObject.emplace(obj._internalId, Handle<DataAssetWithID>(&obj)).second) {
    throw ArgumentError("key", "an item with the same key has already been added: " + obj._internalId);
  }
  if (!_objectToString.emplace(KeyOf(obj), obj._internalId).second)
    throw ArgumentError("key", "the asset is already registered");
}

void AssetIdRegistry::UnregisterObject(DataAssetWithID& obj) {
  if (auto it = _stringToObject.find(obj._internalId); it != _stringToObject.end()) _stringToObject.erase(it);
  _objectToString.erase(KeyOf(obj));
}

void AssetIdRegistry::ProcessRegistration(DataAssetWithID& obj) {
  if (auto registered = _objectToString.find(KeyOf(obj)); registered != _objectToString.end()) {
    const std::string r = registered->second;
    if (obj._internalId != r) {
      Log::Error("{}", std::string("Inconsistency: ") + obj.AssetName() + " " + obj._internalId + " / " + r);
      // The recorded id wins over the one the asset carries, so lookups by the registered id go on
      // working.
      obj._internalId = r;
    }
    if (!_stringToObject.count(r)) {
      Log::Warning("Inconsistent database tracking.");
      _stringToObject.emplace(r, Handle<DataAssetWithID>(&obj));
    }
    return;
  }
  if (obj._internalId.empty()) {
    GenerateInternalId(obj);
    RegisterObject(obj, false);
    return;
  }
  auto taken = _stringToObject.find(obj._internalId);
  if (taken == _stringToObject.end()) {
    RegisterObject(obj, false);
    return;
  }
  if (taken->second.Get() == &obj) {
    Log::Warning("Inconsistent database tracking.");
    // Only the entry from asset to id is absent here. RegisterObject would throw, because the id
    // is already in the other map.
    _objectToString.emplace(KeyOf(obj), obj._internalId);
    return;
  }
  if (!taken->second) {
    // The asset that held the id was destroyed: this one inherits the id and the saved state keyed by it.
    Log::Warning("Unexpected registration problem.");
    RegisterObject(obj, true);
    return;
  }
  // Another live asset holds the id (a copied asset file): the copy gets a fresh one.
  GenerateInternalId(obj);
  RegisterObject(obj, false);
}

const std::string* AssetIdRegistry::IdOf(const DataAssetWithID& obj) const {
  auto it = _objectToString.find(KeyOf(obj));
  // The pointer leads into the map's own entry, so it must not be used after the asset is
  // unregistered.
  return it == _objectToString.end() ? nullptr : &it->second;
}

DataAssetWithID* AssetIdRegistry::Find(std::string_view id) const {
  auto it = _stringToObject.find(id);
  // Null can mean an unknown id or an asset that has since been destroyed.
  return it == _stringToObject.end() ? nullptr : it->second.Get();
}

}  // namespace skyrend::models
