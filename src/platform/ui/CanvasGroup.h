#pragma once
// Fades and gates a whole UI subtree. Alphas of nested groups multiply into what is drawn; a group that is
// not interactable makes every selectable below it ignore input; a group that does not block pointer rays
// lets pointers pass through everything below it. A group set to ignore its parents starts the chain
// afresh. A disabled group has no effect. Alpha by itself does not stop rays: a faded-out panel that should
// let input through says so with the blocks-rays flag.
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup final : public Component {
 public:
  SKYREND_COMPONENT_NAME(CanvasGroup)

  float Alpha() const { return _alpha; }
  // Clamped to [0, 1]; non-finite values are ignored.
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  static void Describe(TypeBuilder<CanvasGroup>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace skyrend
