/*
 * Enters the helicopter subsystem's records, asset and components into the type registry in a
 * single call. It holds no state of its own; everything goes into the registry passed in.
 */
#include "helicopter/HelicopterTypes.h"

#include "helicopter/HealZone.h"
#include "helicopter/Helicopter.h"
#include "helicopter/HelicopterAnimation.h"
#include "helicopter/HelicopterCameraMovement.h"
#include "helicopter/HelicopterHealthBar.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/HelicopterMovement.h"
#include "helicopter/JoystickInput.h"
#include "helicopter/MarketZone.h"
#include "helicopter/MenuZone.h"
#include "helicopter/Missile.h"
#include "helicopter/Radar.h"
#include "helicopter/RadarLevel.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/Resource.h"
#include "helicopter/UpgradeMenu.h"
#include "helicopter/Wallet.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterHelicopterTypes(TypeRegistry& types) {
  // The modifiers are aliases of one template with different value and visual types, so each
  // combination is registered under its own written-out name. They precede HelicopterModifiers,
  // whose track fields are lists of them.
  types.AddRecord<MaterialModifier>("Modifier<float, Material>");
  types.AddRecord<CargoModifier>("Modifier<int, float>");
  types.AddRecord<SpeedModifier>("Modifier<float, float>");
  types.AddAsset<HelicopterModifiers>("HelicopterModifiers");

  types.AddComponent<Helicopter>();
  types.AddComponent<HelicopterMovement>();
  types.AddComponent<JoystickInput>();
  types.AddComponent<HelicopterCameraMovement>();
  types.AddComponent<HelicopterAnimation>();

  types.AddComponent<Missile>();
  types.AddComponent<Resource>();

  types.AddComponent<MarketZone>();
  types.AddComponent<MenuZone>();
  types.AddComponent<HealZone>();
  types.AddComponent<Wallet>();

  // RadarLevel has its fields listed on the spot, whereas types such as HelicopterMovement list
  // theirs in a static Describe. A new authored field of RadarLevel therefore belongs in this
  // chain.
  types.AddRecord<RadarLevel>("RadarLevel")
      .Field("cost", &RadarLevel::cost)
      .Field("offset", &RadarLevel::offset);
  types.AddComponent<Radar>();
  types.AddComponent<RadarMenu>();
  types.AddComponent<UpgradeMenu>();
  types.AddComponent<HelicopterHealthBar>();
}

}  // namespace skyrend
