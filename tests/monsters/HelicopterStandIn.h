#pragma once
// A minimal helicopter for monster tests and benchmarks: it hovers where it is put, at an authored flight
// height, and records every hit it takes.
#include <vector>

#include "monsters/IHelicopterTarget.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace skyrend::testing {

class HelicopterStandIn : public Behaviour, public IHelicopterTarget {
 public:
  SKYREND_COMPONENT_NAME(HelicopterStandIn)
  struct HitRecord {
    float damage;
    double time;
  };

  float HP() const override { return hp / maxHP; }
  float MaxHP() const override { return maxHP; }
  bool IsAlive() const override { return hp > 0; }
  SceneObject& HealthObject() const override { return Owner(); }
  float CurrentHeight() const override { return height; }
  void TakeDamage(float damage) override {
    hits.push_back({damage, GetWorld().Time().time});
    hp -= damage;
  }

  float height = 0.0f;
  float hp = 1000.0f;
  float maxHP = 1000.0f;
  std::vector<HitRecord> hits;

  static void Describe(TypeBuilder<HelicopterStandIn>& type) {
    type.Field("height", &HelicopterStandIn::height).Field("hp", &HelicopterStandIn::hp);
  }
};

}  // namespace skyrend::testing
