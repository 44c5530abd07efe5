#pragma once
// What shakes a world's view. The world's CameraSystem keeps the one camera shake that is in charge, so
// whatever wants a jolt (a hit, a landing) finds it there; the shake itself is a component on a camera,
// supplied by whoever builds on the engine.
namespace skyrend {

class ICameraShake {
 public:
  virtual ~ICameraShake() = default;
  // Adds a shake that starts at `strength` scaled by `duration` and dies away over `duration` seconds.
  virtual void Add(float duration, float strength) = 0;
};

}  // namespace skyrend
