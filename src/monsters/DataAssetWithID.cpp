#include "monsters/DataAssetWithID.h"

#include "monsters/AssetIdRegistry.h"
#include "platform/Log.h"
#include "platform/content/AssetCache.h"
#include "platform/content/CheckContext.h"

namespace skyrend::models {

namespace {
bool IsGuid(const std::string& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}
}  // namespace

AssetIdRegistry& DataAssetWithID::IdRegistry() const {
  return Cache().Extension<AssetIdRegistry>();
}

void DataAssetWithID::OnEnable() {
  IdRegistry().ProcessRegistration(*this);
  if (_internalIdWasUpdated) _internalIdWasUpdated = false;
}

void DataAssetWithID::OnAfterDeserialize() {
  IdRegistry().ProcessRegistration(*this);
}

void DataAssetWithID::OnBeforeSerialize() {
  IdRegistry().ProcessRegistration(*this);
}

void DataAssetWithID::OnDestroy() {
  // Every asset goes when the game quits; only one destroyed while it runs takes its id away unexpectedly.
  if (!Cache().TearingDown()) Log::Warning("{}", "Unexpected object destroyed. " + _internalId);
  IdRegistry().UnregisterObject(*this);
  _internalId.clear();
}

void DataAssetWithID::CheckId(const DataAssetWithID& asset, CheckContext& c) {
  // The game repairs these at run time, but the repair is a fresh random id on every run: whatever the
  // player saved under the old one (a monster unlocked) would be lost, so content must carry good ids.
  if (!c.Validating()) return;
  const std::string& id = asset._internalId;
  if (id.empty()) {
    c.Problem("_internalId", "needs a stored id (a GUID such as \"" + AssetIdRegistry::NewGuid() +
                                 "\"); without one its saved state is lost on every restart");
    return;
  }
  if (!IsGuid(id)) {
    c.Problem("_internalId",
              "'" + id + "' is not a GUID (32 lower-case hexadecimal digits in groups 8-4-4-4-12)");
    return;
  }
  std::string other = c.Claim("DataAssetWithID._internalId", id);
  if (!other.empty())
    c.Problem("_internalId", "id '" + id + "' is also the id of " + other +
                                 "; one of the two would get a new id on every run and lose its saved state");
}

}  // namespace skyrend::models
