/*
 * Runs the player's helicopter: it picks a monster under its nose, shoots at it while hovering,
 * gathers and sells boxes, heals in zones, and dies and revives. Each frame flows through OnFrame,
 * which chooses the target, frames it for the camera, steps the fire timer and then the healing;
 * the timer's tick calls Fire, which uses the target chosen just before. Trigger contacts handle
 * zones and the arrival of boxes that the target search has already counted. The cargo count is
 * shared by search, contacts, sale and death, and is written to the preferences so that OnEnable
 * can read it back.
 */
#include "helicopter/Helicopter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Constants.h"
#include "core/PlayGameSound.h"
#include "core/SavedValue.h"
#include "helicopter/HealZone.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/HelicopterMovement.h"
#include "helicopter/MarketZone.h"
#include "helicopter/MenuZone.h"
#include "helicopter/Missile.h"
#include "helicopter/Resource.h"
#include "monsters/Monster.h"
#include "platform/Errors.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/random/Random.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace skyrend {

namespace {

// Fading by interpolation only approaches 0, so a weight at or below this counts as gone and its
// entry is dropped.
constexpr float FramedWeightFloor = 1e-7f;
// Boxes land at most this far, measured horizontally, from where the helicopter went down, before
// LandingPoint adjusts the spot.
constexpr float ScatterRadius = 3.0f;
constexpr float ScatterNavDistance = 3.0f;
// Both navigation searches in LandingPoint use this mask, so the fallback landing point obeys the
// same area limits as the ordinary one.
constexpr std::uint32_t ScatterAreas = 1;
constexpr float CastDistance = 1000.0f;
// How far from the start the last-resort landing point is looked for: the whole arena.
constexpr float StartNavDistance = 200.0f;
// Room for the framing group's monsters and the zones the helicopter overlaps before anything grows.
constexpr size_t FramedCapacity = 64;
constexpr size_t ZoneCapacity = 8;

// LandingPoint recognises a failed navigation search by coordinates that are not finite, so one
// infinite or NaN component is enough to reject the point.
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Does nothing when either side is missing, so a renderer keeps the material it has if the
// modifiers offer none.
void Give(Renderer* renderer, MaterialAsset* material) {
  if (renderer && material) renderer->SetSharedMaterial(AssetMaterials::Shared(*material));
}

}  // namespace

// Without modifiers this and the getters below fall back to plain base values, so a helicopter set
// up without them still works.
float Helicopter::MaxHP() const {
  const HelicopterModifiers* modifiers = _modifiers.Get();
  return modifiers ? modifiers->TransformHealth(BaseHealth) : BaseHealth;
}

int Helicopter::MaxCargo() const {
  const HelicopterModifiers* modifiers = _modifiers.Get();
  return modifiers ? modifiers->TransformCargo(BaseCargo) : BaseCargo;
}

int Helicopter::Level() const {
  const HelicopterModifiers* modifiers = _modifiers.Get();
  return modifiers ? modifiers->CurrentLevel() : 0;
}

float Helicopter::CargoVisual() const {
  const HelicopterModifiers* modifiers = _modifiers.Get();
  return modifiers ? modifiers->CargoVisual() : 0.0f;
}

// A height of 0, also the answer without a movement component, puts the forward trigger and the
// origin of the target search right at the helicopter's own position.
float Helicopter::CurrentHeight() const {
  const HelicopterMovement* movement = _movement.Get();
  return movement ? movement->CurrentHeight() : 0.0f;
}

// Negative damage throws instead of healing. Health may dip below 0 here, as 5 - 8 = -3, and Die
// then sets it to 0.
void Helicopter::TakeDamage(float damage) {
  if (damage < 0) throw ArgumentOutOfRangeError("damage");
  _hp -= damage;
  if (_hp <= 0) Die();
}

// Caps at the current maximum: with 95 health and a maximum of 100, healing 20 gives 100.
void Helicopter::Heal(float amount) {
  if (amount < 0) throw ArgumentOutOfRangeError("amount");
  _hp = std::min(_hp + amount, MaxHP());
}

void Helicopter::Die() {
  // A helicopter that is already down stays down: nothing is scattered or raised twice.
  if (_hp > 0 || _isDead) return;
  // Set before any event is raised, so a handler of Died that deals more damage cannot start a
  // second death.
  _isDead = true;
  SetShadowInt("_CircleActive", 0);
  _hp = 0;
  // Handlers run while the hold is still full and the object still active; the cargo is scattered
  // and zeroed only afterwards.
  Died.Raise();
  const int previous = _cargo;
  ScatterCargo(previous);
  _cargo = 0;
  // The hold must already be 0 here, because NotifyCargo stores the current count; otherwise
  // OnEnable would read the lost cargo back on revival.
  NotifyCargo(-previous, CauseType::Die);
  if (const Template* explosion = _explosionEffectTemplate.Get())
    GetWorld().Instantiate(*explosion, Owner().Position(), glm::quat(1, 0, 0, 0));
  PlayGameSound(GetWorld(), Sound::Explosion);
  // Deactivating the helicopter sends the zones their exits but the helicopter none; leave them now, or
  // after the revival it would heal anywhere and a menu would stay open.
  LeaveZones();
  Owner().SetActive(false);
}

// Does nothing while health is above 0. Health and movement are restored before the object is
// activated, so whatever activation triggers finds a living helicopter.
void Helicopter::Revive() {
  if (_hp > 0) return;
  SetShadowInt("_CircleActive", 1);
  _hp = MaxHP();
  _isDead = false;
  if (HelicopterMovement* movement = _movement.Get()) movement->Reset();
  Owner().SetActive(true);
  // Gives a full firing interval before the first shot, instead of carrying on from the time
  // reached before death.
  if (_timer) _timer->Reset();
  // The list mirrors the members added to the camera group, so both are cleared together; the
  // group keeps only its first member.
  _constraints.clear();
  if (CameraTargetGroup* group = _cameraPosition.Get()) group->Truncate(1);
}

// Captures the authored sizes, heal interval and position before anything alters them.
// RefreshVisuals scales from these sizes, healing restarts from this interval and LandingPoint
// falls back on this position.
void Helicopter::OnCreate() {
  _movement = Owner().GetComponent<HelicopterMovement>();
  if (HelicopterMovement* movement = _movement.Get())
    if (HelicopterModifiers* modifiers = _modifiers.Get()) movement->Initialize(*this, *modifiers);
  SetShadowFloat("_Radius", 0.0f);
  SetShadowInt("_CircleActive", 1);
  _baseSize = Owner().LocalScale();
  if (const SceneObject* rotor = _rotor.Get()) _baseRotorSize = rotor->LocalScale();
  _currentHealDuration = _healDuration;
  _startPosition = Owner().Position();
  _constraints.reserve(FramedCapacity);
  _menuZonesInside.reserve(ZoneCapacity);
}

// The subscriptions here are undone in OnDisable, so dying and reviving does not leave Fire
// subscribed twice. The timer is built only the first time and kept after that.
void Helicopter::OnEnable() {
  if (!_timer) _timer = std::make_unique<Timer>(FireInterval);
  _timer->Ticked.Subscribe(this, &Helicopter::Fire);
  if (HelicopterModifiers* modifiers = _modifiers.Get()) {
    modifiers->Changed.Subscribe(this, &Helicopter::OnModifiersChanged);
    modifiers->LevelChanged.Subscribe(this, &Helicopter::OnModifiersLevelChanged);
  }
  // More than the hold takes would sell at once for a fortune and never empty; less would show "-4/5".
  if (PrefsStore* prefs = GetWorld().Service<PrefsStore>())
    _cargo = ReadSavedInt(*prefs, Constants::CargoKey, 0, 0, MaxCargo());
  if (ISoundPlayer* sound = GetWorld().Service<ISoundPlayer>()) sound->StartLoop(Sound::RotorLoop, 0.35f);
  // Sets the pitch at once, so the loop does not play at another pitch until the first frame.
  UpdateRotorSound();
}

void Helicopter::OnDisable() {
  if (_timer) _timer->Ticked.Unsubscribe(this, &Helicopter::Fire);
  if (HelicopterModifiers* modifiers = _modifiers.Get()) {
    modifiers->Changed.Unsubscribe(this, &Helicopter::OnModifiersChanged);
    modifiers->LevelChanged.Unsubscribe(this, &Helicopter::OnModifiersLevelChanged);
  }
  if (ISoundPlayer* sound = GetWorld().Service<ISoundPlayer>()) sound->StopLoop(Sound::RotorLoop);
}

void Helicopter::OnStart() {
  _hp = MaxHP();
  RefreshVisuals();
  // The player never loses sight of the helicopter under the clouds beyond the radar's reach.
  for (MeshRenderer* r : Owner().GetComponentsInChildren<MeshRenderer>(true)) r->SetShowsThroughCover(true);
}

// The target is chosen first because a tick of the timer fires at it within the same call.
void Helicopter::OnFrame(float dt) {
  ChooseTarget();
  if (_hp > 0) FrameTarget(dt);
  const HelicopterMovement* movement = _movement.Get();
  // The timer advances only while the helicopter is not moving. Moving holds the elapsed time
  // rather than clearing it, so a stop resumes the interval where it left off.
  if (_timer && !(movement && movement->Moving())) _timer->Update(dt);
  HealStep(dt);
  UpdateRotorSound();
}

// Sweeps a sphere downwards from a point ahead of the helicopter, by half its height: at height 4
// the origin is 2 units forward along +Z and the forward trigger 1 unit. The monster with the
// shortest sweep distance becomes the target, and boxes met on the way are attracted.
void Helicopter::ChooseTarget() {
  // Forgets the last target first, so a monster that has left the sweep is no longer fired at.
  _target = nullptr;
  const glm::vec3 p = Owner().Position();
  const float h = CurrentHeight();
  if (SceneObject* trigger = _forwardTrigger.Get())
    trigger->SetPositionAndRotation(p + glm::vec3(0, 0, 1) * (0.25f * h), glm::quat(1, 0, 0, 0));
  const glm::vec3 origin = p + glm::vec3(0, 0, 1) * (0.5f * h);
  const int n = GetWorld().System<PhysicsSystem>().SphereCastNonAlloc(
      origin, _radius, glm::vec3(0, -1, 0), CastDistance, _lastColliders, _castingLayerMask);
  // Most of the 64 hits can neither become the target nor be picked up; looking up their components is
  // what would cost, so those are passed over first.
  const int maxCargo = MaxCargo();
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < n; ++i) {
    const RaycastHit& hit = _lastColliders[static_cast<size_t>(i)];
    if (!hit.collider) continue;
    SceneObject& object = hit.collider->Owner();
    const glm::vec3 q = object.Position();
    // Measured on the ground plane between centres. The sphere can touch a wide collider whose
    // centre lies outside the radius, and such an object is passed over.
    const float d = glm::distance(glm::vec2(origin.x, origin.z), glm::vec2(q.x, q.z));
    const float s = hit.distance;
    const bool couldTarget = s < best && d < _radius;
    // Boxes must be nearer than targets: with a radius of 4 a monster counts within 4 units, a box
    // only within 2.
    const bool couldPickUp = _cargo < maxCargo && d < 0.5f * _radius;
    if (!couldTarget && !couldPickUp) continue;
    if (Monster* monster = object.GetComponent<Monster>()) {
      if (couldTarget) {
        _target = monster;
        best = s;
      }
    } else if (couldPickUp) {
      Resource* box = object.GetComponent<Resource>();
      if (box && !box->IsAttracted()) {
        // Counted when the pull begins, not on arrival, so boxes still in flight take up room and
        // one sweep cannot attract more than the hold takes. The event and the save follow in
        // OnTriggerEnter.
        ++_cargo;
        box->Attract(Owner());
      }
    }
  }
}

// Eases the camera towards the current target and away from earlier ones. Each monster framed has
// an entry here and a member in the group, and its weight is changed in the entry, then copied to
// the group.
void Helicopter::FrameTarget(float dt) {
  Monster* target = _target.Get();
  CameraTargetGroup* group = _cameraPosition.Get();
  if (target) {
    const bool framed = std::any_of(_constraints.begin(), _constraints.end(),
                                    [&](const Framed& f) { return f.monster.Get() == target; });
    if (!framed) {
      // Starts at weight 0, so the view drifts to a new target instead of jumping.
      _constraints.push_back({target, {&target->Owner(), 0.0f, 0.0f}});
      if (group) group->AddMember(&target->Owner(), 0.0f, 0.0f);
    }
  }
  if (GroundProjector* shadow = _shadow.Get()) {
    Material& material = shadow->MaterialInstance();
    // The material itself holds the ring's present radius, which is read back each frame and eased
    // towards the full radius with a target, or towards 0 without one.
    material.SetFloat("_Radius", MathUtil::LerpClamped(material.GetFloat("_Radius"), target ? _radius : 0.0f,
                                                       dt * RadiusChangingSpeedMultiplier));
  }
  for (size_t i = 0; i < _constraints.size();) {
    Framed& entry = _constraints[i];
    CameraTargetGroup::Member& record = entry.record;
    // Looked up anew for each entry, as removing a member earlier in the loop may have shifted the
    // indices.
    const int k = group ? group->FindMember(record.object.Get()) : -1;
    if (target && entry.monster.Get() == target) {
      record.weight = MathUtil::LerpClamped(record.weight, 1.0f, dt * CameraSpeed);
    } else {
      record.weight = MathUtil::LerpClamped(record.weight, 0.0f, dt * CameraSpeed);
      if (record.weight <= FramedWeightFloor) {
        if (group && k >= 0) group->RemoveMemberAt(k);
        _constraints.erase(_constraints.begin() + static_cast<std::ptrdiff_t>(i));
        // Skips the increment, because erasing has moved the next entry into this index.
        continue;
      }
    }
    if (group && k >= 0) group->SetMember(k, record);
    ++i;
  }
}

// Gives one point of health per interval and divides the interval by the heal step each time:
// starting at 1 s with a step of 2, points come after 1 s, 0.5 s and 0.25 s. Entering a heal zone
// restores the first interval.
void Helicopter::HealStep(float dt) {
  if (!_isInsideHealZone) return;
  _healTimer += dt;
  if (_healTimer < _healDuration) return;
  _healTimer = 0.0f;
  _healDuration /= _healStep;
  _hp = std::min(_hp + 1.0f, MaxHP());
}

// Called by the timer's tick. Without a target nothing happens and the side to fire from stays the
// same; otherwise the sides alternate, even if a spawn point or the missile template is missing.
void Helicopter::Fire() {
  Monster* target = _target.Get();
  if (!target) return;
  SceneObject* spawnPoint = (_isLeft ? _leftSP : _rightSP).Get();
  const Template* missileTemplate = _missileTemplate.Get();
  if (spawnPoint && missileTemplate) {
    HelicopterModifiers* modifiers = _modifiers.Get();
    if (Missile* m = LaunchMissile(*missileTemplate, *spawnPoint))
      m->Initialize(*target, modifiers ? modifiers->TransformDamage(Damage()) : Damage(),
                    modifiers ? modifiers->DamageVisual() : nullptr);
    PlayGameSound(GetWorld(), Sound::MissileLaunch, 0.6f);
  }
  _isLeft = !_isLeft;
}

Missile* Helicopter::LaunchMissile(const Template& missileTemplate, const SceneObject& spawnPoint) {
  // A missile put back after its burst flies again; only when every one is in the air is another built
  // (two a second, each back 1.2 s after a burst that comes within 3 s: a handful in all).
  SceneObject& missile = GetWorld().System<TemplatePool>().Acquire(missileTemplate, spawnPoint.Position(),
                                                                   spawnPoint.Rotation());
  return missile.GetComponent<Missile>();
}

// Handles two kinds of contact: a box that ChooseTarget has attracted, which ends the call, and an
// object whose components include zones. One object may carry several zones, and each is handled
// in turn.
void Helicopter::OnTriggerEnter(Collider& other) {
  SceneObject& object = other.Owner();
  if (Resource* box = object.GetComponent<Resource>(); box && box->IsAttracted()) {
    // A box that touches more than once is announced only the first time. The count is left alone
    // here because it rose when the pull began.
    if (!box->IsConsumed()) {
      NotifyCargo(1, CauseType::Pickup);
      box->Consume();
    }
    return;
  }
  // Component order, without building a list: this runs on every contact.
  for (const auto& component : object.Components()) {
    if (!dynamic_cast<IZone*>(component.get())) continue;
    if (auto* menu = dynamic_cast<MenuZone*>(component.get())) {
      // Several contacts with one menu zone keep a single entry, so LeaveZones closes it once.
      if (std::none_of(_menuZonesInside.begin(), _menuZonesInside.end(),
                       [&](const Handle<MenuZone>& z) { return z.Get() == menu; }))
        _menuZonesInside.push_back(menu);
      const HelicopterMovement* movement = _movement.Get();
      if (movement && movement->AirMultiplier() > 0) menu->Enter();
    }
    if (auto* market = dynamic_cast<MarketZone*>(component.get()); market && _cargo >= 1) {
      // Kept because the hold is emptied before the event reports how much was sold.
      const int previous = _cargo;
      {
        // The coins and the emptied hold are one sale: a crash between them must not sell the cargo twice.
        std::optional<PrefsTransaction> sale;
        if (PrefsStore* prefs = GetWorld().Service<PrefsStore>()) sale.emplace(*prefs);
        market->Sell(previous);
        _cargo = 0;
        if (PrefsStore* prefs = GetWorld().Service<PrefsStore>()) prefs->SetInt(Constants::CargoKey, _cargo);
      }
      CargoChanged.Raise(-previous, CauseType::Sell);  // the hold's 0 is stored with the coins
    }
    if (dynamic_cast<HealZone*>(component.get())) {
      // Each entry restarts the wait and undoes the shortening that HealStep made during an
      // earlier stay.
      _isInsideHealZone = true;
      _healTimer = 0.0f;
      _healDuration = _currentHealDuration;
    }
  }
}

void Helicopter::OnTriggerExit(Collider& other) {
  SceneObject& object = other.Owner();
  if (MenuZone* menu = object.GetComponent<MenuZone>()) {
    menu->Exit();
    // Also drops handles whose zone no longer exists.
    std::erase_if(_menuZonesInside, [&](const Handle<MenuZone>& z) { return !z || z.Get() == menu; });
  }
  if (object.GetComponent<HealZone>()) _isInsideHealZone = false;
}

// Does by hand what OnTriggerExit would do for each zone; Die calls it before deactivating the
// object.
void Helicopter::LeaveZones() {
  for (const Handle<MenuZone>& zone : _menuZonesInside)
    if (MenuZone* menu = zone.Get()) menu->Exit();
  _menuZonesInside.clear();
  _isInsideHealZone = false;
}

void Helicopter::OnModifiersChanged() {
  RefreshVisuals();
}

void Helicopter::OnModifiersLevelChanged() {
  LevelChanged.Raise();
}

// Sizes are computed from the captured base, not the present scale, so repeated calls do not add
// up: base 1 with a visual of 0.2 gives 1.2 every time.
void Helicopter::RefreshVisuals() {
  HelicopterModifiers* modifiers = _modifiers.Get();
  if (modifiers) {
    for (const Handle<Renderer>& renderer : _baseRenderers) Give(renderer.Get(), modifiers->HealthVisual());
    Give(_missiles.Get(), modifiers->DamageVisual());
    Owner().SetLocalScale(_baseSize * (1.0f + modifiers->CargoVisual()));
    if (SceneObject* rotor = _rotor.Get())
      rotor->SetLocalScale(_baseRotorSize * (1.0f + modifiers->SpeedVisual()));
  }
  // A difference of 0 still makes listeners read the cargo again, since modifiers can change the
  // capacity while the amount stays the same.
  NotifyCargo(0, CauseType::None);
  ModifiersChanged.Raise();
}

// Callers update the count first: listeners are told the difference, and the count as it stands
// after they return is what gets stored.
void Helicopter::NotifyCargo(int difference, CauseType cause) {
  CargoChanged.Raise(difference, cause);
  if (PrefsStore* prefs = GetWorld().Service<PrefsStore>()) prefs->SetInt(Constants::CargoKey, _cargo);
}

// Throws boxes out from the helicopter's position, each growing from nothing while it jumps to its
// landing point; both tweens share one duration and end together.
void Helicopter::ScatterCargo(int count) {
  const Template* box = _resourceTemplate.Get();
  if (!box || count <= 0) return;
  World& world = GetWorld();
  Random& random = world.RequireService<Random>();
  const glm::vec3 position = Owner().Position();
  // Past the pool's limit every box thrown takes back one thrown a moment before, in the same instant, so
  // only the last ones could ever be seen: those alone are thrown. Each taking back also walks every running
  // tween, which made a large hold's scatter grow with the square of its boxes.
  TemplatePool& pool = world.System<TemplatePool>();
  const int limit = pool.LimitOf(*box);
  // A limit of 0 or less means no cap. With 40 boxes and a limit of 25, 25 are thrown.
  const int thrown = limit > 0 ? std::min(count, limit) : count;
  for (int i = 0; i < thrown; ++i) {
    const float duration = random.Range(0.5f, 0.75f);
    const glm::vec2 u = random.InsideUnitCircle();
    const glm::vec3 landing = LandingPoint(position + glm::vec3(u.x, 0.0f, u.y) * ScatterRadius);
    SceneObject& o = pool.Acquire(*box, position, glm::quat(1, 0, 0, 0));
    TransformTweens::Scale(o, glm::vec3(1.0f) * random.Range(0.5f, 1.0f), duration).From(glm::vec3(0.0f));
    TransformTweens::Jump(o, landing, random.Range(1.0f, 1.5f), 1, duration);
  }
}

// Tries three places in turn: the nearest walkable point within reach, the ground straight below,
// and the walkable point nearest the start. If even that fails the raw start position is used.
glm::vec3 Helicopter::LandingPoint(const glm::vec3& scatterPoint) const {
  World& world = GetWorld();
  const NavigationSystem& navigation = world.System<NavigationSystem>();
  NavHit near;
  navigation.SamplePosition(scatterPoint, ScatterNavDistance, ScatterAreas, &near);
  if (Finite(near.position)) return near.position;
  RaycastHit ground;
  if (world.System<PhysicsSystem>().Raycast(scatterPoint, glm::vec3(0, -1, 0), CastDistance, &ground))
    return ground.point;
  // Over a hole or past the arena's edge there is no ground below: a box must not fly off to nowhere, so it
  // lands where the helicopter starts again, on the nearest walkable point.
  NavHit start;
  navigation.SamplePosition(_startPosition, StartNavDistance, ScatterAreas, &start);
  return Finite(start.position) ? start.position : _startPosition;
}

void Helicopter::SetShadowFloat(const char* property, float value) {
  if (GroundProjector* shadow = _shadow.Get()) shadow->MaterialInstance().SetFloat(property, value);
}

void Helicopter::SetShadowInt(const char* property, int value) {
  if (GroundProjector* shadow = _shadow.Get()) shadow->MaterialInstance().SetInt(property, value);
}

void Helicopter::UpdateRotorSound() {
  ISoundPlayer* sound = GetWorld().Service<ISoundPlayer>();
  const HelicopterMovement* movement = _movement.Get();
  // The pitch runs from 0.7 at an air multiplier of 0, through 1.0 at 0.5, to 1.3 at 1.
  if (sound && movement) sound->SetLoopPitch(Sound::RotorLoop, 0.7f + 0.6f * movement->AirMultiplier());
}

void Helicopter::Describe(TypeBuilder<Helicopter>& type) {
  type.Field("_modifiers", &Helicopter::_modifiers)
      .Field("_resourceTemplate", &Helicopter::_resourceTemplate)
      .Field("_missileTemplate", &Helicopter::_missileTemplate)
      .Field("_explosionEffectTemplate", &Helicopter::_explosionEffectTemplate)
      .Field("_baseRenderers", &Helicopter::_baseRenderers)
      .Field("_missiles", &Helicopter::_missiles)
      .Field("_rotor", &Helicopter::_rotor)
      .Field("_leftSP", &Helicopter::_leftSP)
      .Field("_rightSP", &Helicopter::_rightSP)
      .Field("_forwardTrigger", &Helicopter::_forwardTrigger)
      .Field("_castingLayerMask", &Helicopter::_castingLayerMask)
      .Field("_shadow", &Helicopter::_shadow)
      .Field("_healDuration", &Helicopter::_healDuration)
      .Field("_healStep", &Helicopter::_healStep)
      .Field("_radius", &Helicopter::_radius)
      .Field("_cameraPosition", &Helicopter::_cameraPosition)
      .Check([](const Helicopter& h, CheckContext& c) {
        // At 0 no distance could be below the radius, so nothing would be targeted or picked up.
        if (h._radius <= 0) c.Problem("_radius", "must be above 0");
        if (h._healDuration <= 0) c.Problem("_healDuration", "must be above 0");
        // HealStep divides by this value, so 0 would make the next interval infinite.
        if (h._healStep <= 0) c.Problem("_healStep", "must be above 0");
      });
}

}  // namespace skyrend
