#include "helicopter/HelicopterTypes.h"

#include "helicopter/HelicopterModifiers.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterHelicopterTypes(TypeRegistry& types) {
  types.AddRecord<MaterialModifier>("Modifier<float, Material>");
  types.AddRecord<CargoModifier>("Modifier<int, float>");
  types.AddRecord<SpeedModifier>("Modifier<float, float>");
  types.AddAsset<HelicopterModifiers>("HelicopterModifiers");
}

}  // namespace skyrend
