/*
 * Registers two named material property records and the material asset with a registry; the check
 * on each record reports an empty name.
 */
#include "platform/content/ContentTypes.h"

#include "platform/content/MaterialAsset.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterContentTypes(TypeRegistry& types) {
  types.AddRecord<MaterialColor>("MaterialColor")
      .Field("name", &MaterialColor::name)
      .Field("value", &MaterialColor::value)
      .Check([](const MaterialColor& p, CheckContext& c) {
        // Records hold their fields directly, so the reported path ends in "name" with no "fields"
        // part before it.
        if (p.name.empty()) c.Problem("name", "a material property needs a name");
      });
  types.AddRecord<MaterialFloat>("MaterialFloat")
      .Field("name", &MaterialFloat::name)
      .Field("value", &MaterialFloat::value)
      .Check([](const MaterialFloat& p, CheckContext& c) {
        if (p.name.empty()) c.Problem("name", "a material property needs a name");
      });
  types.AddAsset<MaterialAsset>("Material");
}

}  // namespace skyrend
