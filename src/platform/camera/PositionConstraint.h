#pragma once
// Keeps its object at a source object's world position plus a translation offset, on the chosen world axes,
// blended with the rest position by the weight. Applied in the Constraints stage, after every OnAfterFrame,
// so the offset may be rewritten during the frame (the helicopter's shadow moves ahead as it climbs).
// Without a source, or with the component disabled, the object is left alone.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class PositionConstraint final : public Component {
 public:
  SKYREND_COMPONENT_NAME(PositionConstraint)

  SceneObject* Source() const { return _source.Get(); }
  void SetSource(SceneObject* source) { _source = source; }
  const glm::vec3& TranslationOffset() const { return _offset; }
  void SetTranslationOffset(const glm::vec3& offset) { _offset = offset; }
  const glm::vec3& TranslationAtRest() const { return _atRest; }
  void SetTranslationAtRest(const glm::vec3& position) { _atRest = position; }
  float Weight() const { return _weight; }
  // Clamped to [0, 1].
  void SetWeight(float weight);
  bool ConstrainsX() const { return _axes[0]; }
  bool ConstrainsY() const { return _axes[1]; }
  bool ConstrainsZ() const { return _axes[2]; }
  void SetAxes(bool x, bool y, bool z);

  void Apply();

  static void Describe(TypeBuilder<PositionConstraint>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Handle<SceneObject> _source;
  glm::vec3 _offset{0.0f};
  glm::vec3 _atRest{0.0f};
  float _weight = 1.0f;
  bool _axes[3] = {true, true, true};
};

}  // namespace skyrend
