/*
 * Gives loader tests something to fill: a component and a data asset whose fields span numbers,
 * text, vectors, lists, records, enums and references. Each Describe binds the names used in
 * content files to members, and the checks beside them report bad values as problems.
 * RegisterProbeTypes puts these types, their records and two layers into a registry, which has to
 * happen before content that names them is loaded. Counters and flags left out of Describe are
 * written by the lifecycle hooks, so a test can read back what ran.
 */
#pragma once
// Content types with one field of every authored kind, for the loader's tests and the scene-loader fuzzer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/InterfaceRef.h"
#include "platform/content/SceneRef.h"
#include "platform/content/TemplateRef.h"
#include "platform/content/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerBits.h"

namespace skyrend::testing {

enum class ProbeKind { Small, Large };

class IProbe {
 public:
  virtual ~IProbe() = default;
  virtual int ProbeValue() const = 0;
};

// Can be referred to both by its own type and through IProbe. ProbeValue follows the authored
// field: 7 on a fresh object, 5 for the helicopter in the scene loader tests.
class ProbeTarget : public Behaviour, public IProbe {
 public:
  SKYREND_COMPONENT_NAME(ProbeTarget)
  int ProbeValue() const override { return _value; }
  int _value = 7;
  static void Describe(TypeBuilder<ProbeTarget>& t) { t.Field("_value", &ProbeTarget::_value); }
};

// A second implementer of IProbe that is not a ProbeTarget.
class OtherProbe : public Behaviour, public IProbe {
 public:
  // Its fixed 11 differs from ProbeTarget's default 7, so the value alone tells which implementer
  // a reference reached.
  SKYREND_COMPONENT_NAME(OtherProbe)
  int ProbeValue() const override { return 11; }
};

class ProbeAsset : public DataAsset {
 public:
  int _count = 3;
  std::string _label = "asset";
  Handle<ProbeAsset> _other;
  TemplateRef _template;
  SceneRef _scene;
  Handle<ProbeTarget> _target;
  // Not bound in Describe, so content cannot set them; only the hooks below count them up.
  int enables = 0, disables = 0, destroys = 0, deserialized = 0, serialized = 0;
  // Not owned. Several assets may share one list, which then shows the order of their disables and
  // destroys; while it is null the hooks only count.
  std::vector<std::string>* journal = nullptr;  // outlives the asset

  static void Describe(TypeBuilder<ProbeAsset>& t) {
    t.Field("_count", &ProbeAsset::_count)
        .Field("_label", &ProbeAsset::_label)
        .Field("_other", &ProbeAsset::_other)
        .Field("_template", &ProbeAsset::_template)
        .Field("_scene", &ProbeAsset::_scene)
        .Field("_target", &ProbeAsset::_target)
        .Check([](const ProbeAsset& a, CheckContext& c) {
          // Zero passes and -1 is reported, under the same name the field has in the file.
          if (a._count < 0) c.Problem("_count", "must not be negative");
        });
  }

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override {
    ++disables;
    if (journal) journal->push_back(AssetName() + ".disable");
  }
  void OnDestroy() override {
    ++destroys;
    if (journal) journal->push_back(AssetName() + ".destroy");
  }
  void OnAfterDeserialize() override { ++deserialized; }
  void OnBeforeSerialize() override { ++serialized; }
};

// A record that holds a reference into the scene and has a check of its own, while PlainStep
// refers to an asset and has none.
struct ProbeStep {
  int price = 0;
  float bonus = 0;
  Handle<ProbeTarget> target;
};

struct PlainStep {
  int price = 0;
  Handle<ProbeAsset> asset;
};

// Several defaults are neither zero nor empty (3, 1.5, "none"), so a field left alone can be told
// from one that was written as zero.
class ProbeComponent : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(ProbeComponent)
  bool _flag = false;
  int _count = 3;
  float _speed = 1.5f;
  std::string _label = "none";
  glm::vec2 _v2{0.0f};
  glm::vec3 _v3{1.0f, 2.0f, 3.0f};
  Color _color = Color::White;
  // glm takes w first, so this is the identity rotation.
  glm::quat _rotation{1, 0, 0, 0};
  ProbeKind _kind = ProbeKind::Small;
  LayerBits _mask;
  std::vector<int> _numbers;
  std::vector<PlainStep> _plainSteps;
  std::vector<ProbeStep> _steps;
  Handle<SceneObject> _object;
  Handle<ProbeTarget> _target;
  InterfaceRef<IProbe> _probe;
  std::vector<Handle<ProbeTarget>> _targets;
  TemplateRef _template;
  Handle<ProbeAsset> _asset;
  SceneRef _scene;

  int creates = 0, enables = 0;
  bool targetSetWhenCreated = false;

  static void Describe(TypeBuilder<ProbeComponent>& t) {
    t.Field("_flag", &ProbeComponent::_flag)
        .Field("_count", &ProbeComponent::_count)
        .Field("_speed", &ProbeComponent::_speed)
        .Field("_label", &ProbeComponent::_label)
        .Field("_v2", &ProbeComponent::_v2)
        .Field("_v3", &ProbeComponent::_v3)
        .Field("_color", &ProbeComponent::_color)
        .Field("_rotation", &ProbeComponent::_rotation)
        .Field("_kind", &ProbeComponent::_kind)
        .Field("_mask", &ProbeComponent::_mask)
        .Field("_numbers", &ProbeComponent::_numbers)
        .Field("_plainSteps", &ProbeComponent::_plainSteps)
        .Field("_steps", &ProbeComponent::_steps)
        .Field("_object", &ProbeComponent::_object)
        .Field("_target", &ProbeComponent::_target)
        .Field("_probe", &ProbeComponent::_probe)
        .Field("_targets", &ProbeComponent::_targets)
        .Field("_template", &ProbeComponent::_template)
        .Field("_asset", &ProbeComponent::_asset)
        .Field("_scene", &ProbeComponent::_scene)
        .Check([](const ProbeComponent& p, CheckContext& c) {
          if (p._count < 0) c.Problem("_count", "must not be negative");
        });
  }

 protected:
  void OnCreate() override {
    // Samples _target at the moment of creation. If objects woke before references were resolved,
    // the flag would stay false even though _target is filled in later.
    ++creates;
    targetSetWhenCreated = static_cast<bool>(_target);
  }
  void OnEnable() override { ++enables; }
};

// On top of the engine's (or all) types.
inline void RegisterProbeTypes(TypeRegistry& types) {
  // Tests rely on these numbers and names: "Helicopter" has to give 9, and the unknown-layer
  // message lists both names in this order.
  types.Layers().Define(8, "Monster");
  types.Layers().Define(9, "Helicopter");
  types.AddEnum<ProbeKind>("ProbeKind", {{"Small", ProbeKind::Small}, {"Large", ProbeKind::Large}});
  types.AddRecord<ProbeStep>("ProbeStep")
      .Field("price", &ProbeStep::price)
      .Field("bonus", &ProbeStep::bonus)
      .Field("target", &ProbeStep::target)
      .Check([](const ProbeStep& s, CheckContext& c) {
        if (s.price < 0) c.Problem("price", "must not be negative");
      });
  types.AddRecord<PlainStep>("PlainStep").Field("price", &PlainStep::price).Field("asset", &PlainStep::asset);
  types.AddComponent<ProbeTarget>();
  types.AddComponent<OtherProbe>();
  types.AddComponent<ProbeComponent>();
  types.AddAsset<ProbeAsset>("ProbeAsset");
}

}  // namespace skyrend::testing
