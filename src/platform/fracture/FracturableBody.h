#pragma once
// An object that can be smashed: Demolish hides the intact object and throws a grid of box fragments
// apart on real bodies, Fade shrinks whatever is showing away, Reset brings back the intact object, and
// SetKinematic takes the whole thing out of (or back into) the simulation. The fragments are made at the
// first demolition and kept for the next ones, so a smashed object costs its bodies once.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Rigidbody;
class SceneObject;

class FracturableBody : public Component {
 public:
  SKYREND_COMPONENT_NAME(FracturableBody)
  FracturableBody();
  ~FracturableBody() override;

  void SetKinematic(bool kinematic);
  void Reset();
  void Demolish();
  void Fade();

  bool IsDemolished() const { return _demolished; }
  bool IsFaded() const { return _faded; }
  bool IsKinematic() const { return _kinematic; }
  // The fragments made so far (live ones only while demolished).
  const std::vector<Handle<SceneObject>>& Fragments() const { return _fragments; }

  static void Describe(TypeBuilder<FracturableBody>& type);

 protected:
  void OnDestroy() override;

 private:
  void MakeFragments();
  void ShowIntact(bool show);
  void FadeObject(SceneObject& object);

  int _pieces = 2;               // fragments along each axis of the object's bounds
  float _explosionSpeed = 4.0f;  // outward speed of the fragments, units per second
  float _fragmentMass = 0.25f;
  float _fadeDuration = 1.5f;  // seconds to shrink away

  std::vector<Handle<SceneObject>> _fragments;
  std::vector<glm::vec3> _fragmentOffsets;  // local centres in the intact object's space
  glm::vec3 _restScale{1.0f};
  bool _demolished = false;
  bool _faded = false;
  bool _kinematic = false;
};

}  // namespace skyrend
