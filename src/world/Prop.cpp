/*
 * Carries an object through being held, thrown, smashed and faded, with flags that tell these
 * conditions apart. Take parents it to a holder with its colliders off, Throw frees it and fixes a
 * direction, and OnPhysicsStep then moves it until OnTriggerEnter meets a helicopter target.
 * Separately, a timer driven by OnFrame fades a prop left alone, and Demolish breaks it and
 * schedules ResetState.
 */
#include "world/Prop.h"

#include <glm/geometric.hpp>

#include "core/Timer.h"
#include "monsters/IHelicopterTarget.h"
#include "platform/content/CheckContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/fracture/FracturableBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

Prop::Prop() = default;
// Defined here, where Timer is a complete type, because the header only forward-declares it and
// the unique_ptr must delete it.
Prop::~Prop() = default;

void Prop::OnCreate() {
  _rigidbody = Owner().GetComponent<Rigidbody>();
  _collider = Owner().GetComponent<MeshCollider>();
  _trigger = Owner().GetComponent<BoxCollider>();
  // Demolish invokes this by name, so the two strings must match.
  ExposeOperation("ResetState", [this] { ResetState(); });
}

void Prop::OnEnable() {
  if (!_timeoutTimer) _timeoutTimer = std::make_unique<Timer>(TimeoutSeconds);
  _timeoutTimer->Ticked.Subscribe(this, &Prop::OnTimeout);
  _timeoutTimer->Stop();
}

void Prop::OnDisable() {
  _timeoutTimer->Ticked.Unsubscribe(this, &Prop::OnTimeout);
}

void Prop::OnStart() {
  _fracturableBody = Owner().GetComponent<FracturableBody>();
  if (_canAutoFade && !_isBase) _timeoutTimer->Start();
}

void Prop::OnFrame(float dt) {
  _timeoutTimer->Update(dt);
}

void Prop::OnPhysicsStep(float dt) {
  if (!_isThrowed) return;
  // The direction has unit length, so a step of 0.02 s moves the prop about 0.28 units however far
  // away the target was.
  if (Rigidbody* body = _rigidbody.Get())
    body->MovePosition(body->Position() + _direction * (dt * SpeedMultiplier));
}

void Prop::OnTriggerEnter(Collider& other) {
  if (!_isThrowed || _hasHit) return;
  IHelicopterTarget* helicopter = other.Owner().GetComponent<IHelicopterTarget>();
  if (!helicopter) return;
  // The object goes at the end of the frame; until then further contacts on this step must not hit again.
  _hasHit = true;
  GetWorld().Destroy(&Owner());
  helicopter->TakeDamage(_damage);
}

void Prop::Take(SceneObject& parent) {
  _timeoutTimer->Stop();
  if (FracturableBody* fracturable = _fracturableBody.Get()) {
    fracturable->SetKinematic(true);
    fracturable->Reset();
  } else if (Rigidbody* body = _rigidbody.Get()) {
    body->SetKinematic(true);
    body->SetInterpolate(false);
  }
  Owner().SetParent(&parent, true);
  Owner().SetPosition(parent.Position());
  if (MeshCollider* collider = _collider.Get()) collider->SetEnabled(false);
  if (BoxCollider* trigger = _trigger.Get()) trigger->SetEnabled(false);
  _isHeld = true;
}

void Prop::Throw(SceneObject& parent, const glm::vec3& targetPosition, float damage) {
  if (_isThrowed) return;
  _damage = damage;
  _throwingParent = &parent;
  Owner().SetParent(nullptr, true);
  // Set before the trigger is switched back on, because OnTriggerEnter ignores contacts of a prop
  // that is not thrown. It is never cleared, so a second Throw returns at once.
  _isThrowed = true;
  _isHeld = false;
  const glm::vec3 towards = targetPosition - Owner().Position();
  // Normalizing a zero vector would give NaN; a target at the prop's own position keeps the
  // direction it had, initially +Z.
  if (glm::length(towards) > 1e-6f) _direction = glm::normalize(towards);
  if (Rigidbody* body = _rigidbody.Get()) body->SetInterpolate(true);
  if (MeshCollider* collider = _collider.Get()) collider->SetEnabled(true);
  if (BoxCollider* trigger = _trigger.Get()) trigger->SetEnabled(true);
}

void Prop::Demolish(const glm::vec3&) {
  if (FracturableBody* fracturable = _fracturableBody.Get()) fracturable->Demolish();
  // Set even without a FracturableBody, so PropSmash skips the prop until ResetState clears the
  // flag.
  _isDemolished = true;
  Invoke("ResetState", ResetSeconds);
}

void Prop::ResetState() {
  if (FracturableBody* fracturable = _fracturableBody.Get()) fracturable->Reset();
  _isDemolished = false;
}

void Prop::OnTimeout() {
  _isFaded = true;
  if (BoxCollider* trigger = _trigger.Get()) trigger->SetEnabled(false);
  if (FracturableBody* fracturable = _fracturableBody.Get()) fracturable->Fade();
}

// With the defaults, _canAutoFade true and IsBase false, a prop already needs a FracturableBody to
// pass the check.
void Prop::Describe(TypeBuilder<Prop>& type) {
  type.Field("_canAutoFade", &Prop::_canAutoFade)
      .Field("IsBase", &Prop::_isBase)
      .Check([](const Prop& p, CheckContext& c) {
        // The fade is the demolition body's; a prop that can fade by itself must have one.
        if (p._canAutoFade && !p._isBase && !c.Sibling<FracturableBody>())
          c.Problem("_canAutoFade",
                    "fades after its timeout but the object carries no FracturableBody "
                    "(add one, or set _canAutoFade false or IsBase true)");
      });
}

}  // namespace skyrend
