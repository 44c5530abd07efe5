/*
 * Gives the monster's off-screen indicator, if it has one, a random colour at creation; the input
 * itself has no per-frame work.
 */
#include "monsters/EmptyInput.h"

#include "platform/content/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void EmptyInput::OnCreate() {
  if (auto* target = Owner().GetComponent<OffScreenIndicatorTarget>())
    target->SetTargetColor(GetWorld().RequireService<Random>().ColorHSV(0.0f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f));
}

void EmptyInput::Describe(TypeBuilder<EmptyInput>&) {}

}  // namespace skyrend
