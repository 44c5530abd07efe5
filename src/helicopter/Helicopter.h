#pragma once
// The player's helicopter: its health, cargo and missile damage (all from the upgrade model), the choice of a
// target among the monsters below it, homing missiles fired on a fixed cadence while it hovers, the pull of
// resource boxes within reach, what the zones do when it flies into them, the camera's framing of the
// target, and death with revival. Monsters and missiles see it as any other living thing.
#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/CauseType.h"
#include "core/Timer.h"
#include "monsters/IHelicopterTarget.h"
#include "platform/Event.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/content/TemplateRef.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class GroundProjector;
class HelicopterModifiers;
class HelicopterMovement;
class MenuZone;
class Missile;
class Monster;
class Renderer;

class Helicopter final : public Behaviour, public IHelicopterTarget {
 public:
  static constexpr float CameraSpeed = 5.0f;
  static constexpr float RadiusChangingSpeedMultiplier = 15.0f;
  static constexpr float BaseHealth = 3.0f;
  static constexpr int BaseCargo = 5;
  static constexpr float FireInterval = 0.5f;
  static constexpr int CastBufferSize = 64;

  SKYREND_COMPONENT_NAME(Helicopter)

  // IHealthComponent: the fraction of health left.
  float HP() const override { return _hp / MaxHP(); }
  float MaxHP() const override;
  bool IsAlive() const override { return _hp > 0; }
  SceneObject& HealthObject() const override { return Owner(); }
  // IHelicopterTarget
  float CurrentHeight() const override;
  // Throws ArgumentOutOfRangeError("damage") for negative damage, before health changes.
  void TakeDamage(float damage) override;

  // Health points (not the fraction).
  float HealthPoints() const { return _hp; }
  int MaxCargo() const;
  // Boxes carried, counted from the moment a box starts flying in.
  int Cargo() const { return _cargo; }
  float Damage() const { return 0.5f; }
  float Radius() const { return _radius; }
  HelicopterModifiers* Modifiers() const { return _modifiers.Get(); }
  int Level() const;
  float CargoVisual() const;
  Monster* Target() const { return _target.Get(); }
  bool IsInsideHealZone() const { return _isInsideHealZone; }
  // The interval to the next heal tick.
  float HealDuration() const { return _healDuration; }

  // Throws ArgumentOutOfRangeError("amount") for a negative amount.
  void Heal(float amount);
  void Die();
  void Revive();

  Event<int, CauseType> CargoChanged;
  Event<> ModifiersChanged;
  Event<> LevelChanged;
  Event<> Died;

  static void Describe(TypeBuilder<Helicopter>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  struct Framed {
    Handle<Monster> monster;
    CameraTargetGroup::Member record;
  };

  void ChooseTarget();
  void FrameTarget(float dt);
  void HealStep(float dt);
  void UpdateRotorSound();
  void Fire();
  Missile* LaunchMissile(const Template& missileTemplate, const SceneObject& spawnPoint);
  void OnModifiersChanged();
  void OnModifiersLevelChanged();
  void RefreshVisuals();
  void NotifyCargo(int difference, CauseType cause);
  void ScatterCargo(int count);
  glm::vec3 LandingPoint(const glm::vec3& scatterPoint) const;
  void LeaveZones();
  void SetShadowFloat(const char* property, float value);
  void SetShadowInt(const char* property, int value);

  Handle<HelicopterModifiers> _modifiers;
  TemplateRef _resourceTemplate;
  TemplateRef _missileTemplate;
  TemplateRef _explosionEffectTemplate;
  std::vector<Handle<Renderer>> _baseRenderers;
  Handle<Renderer> _missiles;
  Handle<SceneObject> _rotor;
  Handle<SceneObject> _leftSP;
  Handle<SceneObject> _rightSP;
  Handle<SceneObject> _forwardTrigger;
  LayerBits _castingLayerMask;
  Handle<GroundProjector> _shadow;
  float _healDuration = 1.0f;
  float _healStep = 0.1f;
  float _radius = 4.0f;
  Handle<CameraTargetGroup> _cameraPosition;

  std::array<RaycastHit, CastBufferSize> _lastColliders{};
  Handle<HelicopterMovement> _movement;
  Handle<Monster> _target;
  glm::vec3 _baseSize{1.0f};
  glm::vec3 _baseRotorSize{1.0f};
  glm::vec3 _startPosition{0.0f};
  bool _isLeft = false;
  bool _isInsideHealZone = false;
  std::unique_ptr<Timer> _timer;
  float _healTimer = 0.0f;
  float _currentHealDuration = 1.0f;
  float _hp = 10.0f;
  // In the order the monsters were first targeted; room is made once, so framing allocates nothing.
  std::vector<Framed> _constraints;
  // The menu zones the helicopter is inside, so that dying (which sends it no exit) can leave them.
  std::vector<Handle<MenuZone>> _menuZonesInside;
  int _cargo = 0;
  bool _isDead = false;
};

}  // namespace skyrend
