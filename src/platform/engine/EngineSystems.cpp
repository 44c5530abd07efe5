/*
 * Fills a fresh world with the engine systems through plain calls whose sequence matters, and
 * keeps no state of its own.
 */
#include "platform/engine/EngineSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/ConstraintSystem.h"
#include "platform/content/ILayerTableUser.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

void InstallEngineSystems(World& world) {
  world.AddSystem<Screen>();
  world.AddSystem<InputSystem>();
  world.AddSystem<UiSystem>();
  // One PhysicsSystem object is registered twice, under its own type and as ILayerTableUser, so
  // code that knows only the interface can reach it.
  world.AddSystemInterface<ILayerTableUser>(world.AddSystem<PhysicsSystem>());
  world.AddSystem<AnimationSystem>();
  world.AddSystem<NavigationSystem>();
  world.AddSystem<ConstraintSystem>();
  world.AddSystem<CameraSystem>();
  world.AddSystem<RenderSystem>();
  world.AddSystem<TemplatePool>();
}

}  // namespace skyrend
