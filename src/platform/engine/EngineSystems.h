#pragma once
// The composition root of a world: the one place that makes the engine systems, in a fixed order. The host,
// the content tools, the benchmarks, the fuzzer and the tests all build their worlds through it.
//
// Systems are made in this order: Screen, InputSystem, UiSystem, PhysicsSystem, AnimationSystem,
// NavigationSystem, ConstraintSystem, CameraSystem, RenderSystem, TemplatePool. A stage's hooks run in the
// order they were added, so within each frame stage the order is:
//   Input            InputSystem (this frame's fed input), then UiSystem (pointer events through the UI),
//                    then the SceneLoader of a Content made afterwards (scene loads in progress).
//   PhysicsSync      PhysicsSystem pushes written transforms into the physics world.
//   PhysicsSimulate  PhysicsSystem steps and writes the bodies' poses back.
//   PhysicsContacts  PhysicsSystem delivers trigger calls.
//   Animation        AnimationSystem evaluates the animators.
//   Navigation       NavigationSystem moves the agents.
//   Constraints      ConstraintSystem applies position constraints.
//   Camera           CameraSystem updates the camera brains.
//   Particles        RenderSystem steps particle effects, then trails.
//   Render           UiSystem lays out the UI; hooks the host adds afterwards (analytics flush, drawing).
// Screen and TemplatePool have no stage of their own; the others reach them as services.
namespace skyrend {

class World;

// Call once, on a fresh world, before any scene object exists.
void InstallEngineSystems(World& world);

}  // namespace skyrend
