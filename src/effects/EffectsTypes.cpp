/*
 * Enters the effects in the content type registry, Shake as a record and the others as components.
 * An effect that content is to name needs its own call here.
 */
#include "effects/EffectsTypes.h"

#include "effects/ArenaBody.h"
#include "effects/CameraDepthEnabler.h"
#include "effects/CameraShake.h"
#include "effects/CustomPostProcess.h"
#include "effects/FovSync.h"
#include "effects/LineMaterialMainTilingOffsetAnimation.h"
#include "effects/RandomRotation.h"
#include "effects/SafeZone.h"
#include "effects/Shake.h"
#include "effects/SpeedBasedTrail.h"
#include "effects/Wobble.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterEffectsTypes(TypeRegistry& types) {
  // A record is registered under the text given here, while the component calls pass only their
  // type.
  types.AddRecord<Shake>("Shake");
  // Content need not place one: CameraShake::AddShake adds it to the main camera when none exists.
  types.AddComponent<CameraShake>();
  types.AddComponent<FovSync>();
  types.AddComponent<CameraDepthEnabler>();
  types.AddComponent<CustomPostProcess>();
  types.AddComponent<SafeZone>();
  types.AddComponent<SpeedBasedTrail>();
  types.AddComponent<Wobble>();
  types.AddComponent<LineMaterialMainTilingOffsetAnimation>();
  types.AddComponent<RandomRotation>();
  types.AddComponent<ArenaBody>();
}

}  // namespace skyrend
