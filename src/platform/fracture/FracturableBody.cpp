/*
 * Switches an object between its intact shape and box fragments by hiding and showing, not by
 * destroying. Demolish places the fragments from the owner's current pose and launches them; Fade
 * runs scale tweens on the fragments or on the owner, depending on the demolished flag; Reset
 * stops the tweens and returns to the intact shape. The flags, the rest scale and the kinematic
 * setting carry state between these calls, and fragments are held by handle because they can be
 * destroyed independently.
 */
#include "platform/fracture/FracturableBody.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/content/CheckContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {

FracturableBody::FracturableBody() = default;
FracturableBody::~FracturableBody() = default;

// The setting is stored as well as applied, because Demolish and Reset read it again when they
// hand motion to the fragments or back to the owner.
void FracturableBody::SetKinematic(bool kinematic) {
  _kinematic = kinematic;
  if (Rigidbody* body = Owner().GetComponent<Rigidbody>()) body->SetKinematic(kinematic);
  for (const Handle<SceneObject>& f : _fragments) {
    if (SceneObject* fragment = f.Get())
      if (Rigidbody* body = fragment->GetComponent<Rigidbody>()) body->SetKinematic(kinematic);
  }
}

void FracturableBody::ShowIntact(bool show) {
  SceneObject& self = Owner();
  if (Renderer* renderer = self.GetComponent<Renderer>()) renderer->SetEnabled(show);
  for (Collider* c : self.GetComponents<Collider>()) {
    // The trigger volume belongs to whoever carries the object, not to its solid shape.
    if (!c->IsTrigger()) c->SetEnabled(show);
  }
}

void FracturableBody::MakeFragments() {
  SceneObject& self = Owner();
  const MeshFilter* filter = self.GetComponent<MeshFilter>();
  const MeshRenderer* renderer = self.GetComponent<MeshRenderer>();
  RenderBounds bounds;
  if (filter && filter->SharedMesh()) bounds = filter->SharedMesh()->Bounds();
  // Without a mesh, or with an empty one, a unit cube around the origin stands in, so there is
  // always a volume to divide.
  if (bounds.empty) {
    bounds.min = glm::vec3(-0.5f);
    bounds.max = glm::vec3(0.5f);
  }
  // At least one piece keeps the division below valid. With 2 pieces and the unit cube, each cell
  // is 0.5 wide and the centres lie at -0.25 and 0.25 on each axis, giving 8 fragments.
  const int n = std::max(1, _pieces);
  const glm::vec3 cell = (bounds.max - bounds.min) / static_cast<float>(n);
  std::shared_ptr<Mesh> mesh = MeshPrimitives::Box(cell);
  World& world = GetWorld();
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      for (int z = 0; z < n; ++z) {
        const glm::vec3 offset = bounds.min + cell * (glm::vec3(static_cast<float>(x), static_cast<float>(y),
                                                                static_cast<float>(z)) +
                                                      glm::vec3(0.5f));
        SceneObject& fragment = world.CreateObject(self.Name() + " fragment", nullptr, self.GetScene());
        fragment.SetLayer(self.Layer());
        fragment.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* r = fragment.AddComponent<MeshRenderer>();
        if (renderer) r->SetSharedMaterial(renderer->SharedMaterial());
        fragment.AddComponent<BoxCollider>()->SetSize(cell);
        fragment.AddComponent<Rigidbody>()->SetMass(_fragmentMass);
        fragment.SetActive(false);
        // Fragments and offsets are filled in step: Demolish pairs them by index, so neither list
        // may change without the other.
        _fragments.emplace_back(&fragment);
        _fragmentOffsets.push_back(offset);
      }
    }
  }
}

void FracturableBody::Demolish() {
  if (_demolished) return;
  if (_fragments.empty()) MakeFragments();
  SceneObject& self = Owner();
  GetWorld().Tweens().KillTarget(&self);
  // After a fade the local scale may be anywhere down to zero; storing it then would make Reset
  // bring back a shrunken object.
  if (!_faded) _restScale = self.LocalScale();
  const glm::vec3 scale = self.LossyScale();
  const glm::vec3 centre = self.Position();
  ShowIntact(false);
  // The hidden body is held still while the fragments fly; Reset gives it back the stored setting.
  if (Rigidbody* body = self.GetComponent<Rigidbody>()) body->SetKinematic(true);
  for (std::size_t i = 0; i < _fragments.size(); ++i) {
    SceneObject* fragment = _fragments[i].Get();
    if (!fragment) continue;
    GetWorld().Tweens().KillTarget(fragment);
    // Scale comes before rotation because offsets are in the owner's local space: (0.25, 0.25,
    // 0.25) under scale (2, 1, 1) becomes (0.5, 0.25, 0.25), and is then turned.
    const glm::vec3 offset = self.Rotation() * (scale * _fragmentOffsets[i]);
    fragment->SetLocalScale(scale);
    fragment->SetPosition(centre + offset);
    fragment->SetRotation(self.Rotation());
    fragment->SetActive(true);
    if (Rigidbody* body = fragment->GetComponent<Rigidbody>()) {
      body->SetKinematic(_kinematic);
      body->SetPosition(centre + offset);
      body->SetRotation(self.Rotation());
      // Outwards from the middle and a little up, so the pieces scatter instead of dropping in a heap.
      const glm::vec3 out = glm::length(offset) > 1e-5f ? glm::normalize(offset) : glm::vec3(0, 1, 0);
      // At the default speed of 4, a fragment straight out along x leaves at (4, 2, 0) and spins
      // at (0, 0, -4). One at the exact centre goes straight up at 6 without spin.
      body->SetVelocity((out + glm::vec3(0, 0.5f, 0)) * _explosionSpeed);
      body->SetAngularVelocity(glm::cross(glm::vec3(0, 1, 0), out) * _explosionSpeed);
    }
  }
  _demolished = true;
  _faded = false;
}

void FracturableBody::FadeObject(SceneObject& object) {
  // The tween can outlast the object, so the callback holds a handle and does nothing once the
  // object is gone.
  Handle<SceneObject> faded(&object);
  TransformTweens::Scale(object, glm::vec3(0.0f), _fadeDuration).OnComplete([faded] {
    if (SceneObject* o = faded.Get()) {
      if (Renderer* r = o->GetComponent<Renderer>()) r->SetEnabled(false);
    }
  });
}

void FracturableBody::Fade() {
  _faded = true;
  if (_demolished) {
    for (const Handle<SceneObject>& f : _fragments)
      if (SceneObject* fragment = f.Get(); fragment && fragment->ActiveSelf()) FadeObject(*fragment);
    return;
  }
  SceneObject& self = Owner();
  _restScale = self.LocalScale();
  FadeObject(self);
}

void FracturableBody::Reset() {
  SceneObject& self = Owner();
  GetWorld().Tweens().KillTarget(&self);
  // Before any fade or demolition the rest scale is still its default of 1, and writing it would
  // flatten an object authored at scale 3, say.
  if (_faded || _demolished) self.SetLocalScale(_restScale);
  for (const Handle<SceneObject>& f : _fragments) {
    if (SceneObject* fragment = f.Get()) {
      GetWorld().Tweens().KillTarget(fragment);
      fragment->SetActive(false);
    }
  }
  ShowIntact(true);
  if (Rigidbody* body = self.GetComponent<Rigidbody>()) body->SetKinematic(_kinematic);
  _demolished = false;
  _faded = false;
}

void FracturableBody::OnDestroy() {
  // The fragments are root objects of their own: they go with the object they came from.
  for (const Handle<SceneObject>& f : _fragments)
    if (SceneObject* fragment = f.Get()) GetWorld().Destroy(fragment);
}

void FracturableBody::Describe(TypeBuilder<FracturableBody>& type) {
  type.Field("_pieces", &FracturableBody::_pieces)
      .Field("_explosionSpeed", &FracturableBody::_explosionSpeed)
      .Field("_fragmentMass", &FracturableBody::_fragmentMass)
      .Field("_fadeDuration", &FracturableBody::_fadeDuration)
      .Check([](const FracturableBody& f, CheckContext& c) {
        // The count is cubed, so the upper limit of 4 already means 64 fragments, each with its
        // own rigid body.
        if (f._pieces < 1 || f._pieces > 4)
          c.Problem("_pieces", "must be from 1 to 4 (pieces along each axis)");
        if (!(f._fragmentMass > 0)) c.Problem("_fragmentMass", "must be above 0");
        if (f._fadeDuration < 0) c.Problem("_fadeDuration", "must be at least 0");
      });
}

}  // namespace skyrend
