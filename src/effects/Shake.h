#pragma once
// One shake of the camera: how long it has left to run and how hard it shakes. Its amplitude falls with
// the time it has left.
namespace skyrend {

template <class T>
class TypeBuilder;

struct Shake {
  float Duration = 1.0f;
  float Strength = 1.0f;

  static void Describe(TypeBuilder<Shake>& type);
};

}  // namespace skyrend
