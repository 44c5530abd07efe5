/*
 * Binds both fields to the names "Duration" and "Strength".
 */
#include "effects/Shake.h"

#include "platform/content/TypeBuilder.h"

namespace skyrend {

void Shake::Describe(TypeBuilder<Shake>& type) {
  type.Field("Duration", &Shake::Duration).Field("Strength", &Shake::Strength);
}

}  // namespace skyrend
