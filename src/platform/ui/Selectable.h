#pragma once
// The base of controls (buttons): interactable or not, pressed or not, and a tint on the graphic it drives
// (by default the graphic on its own object) for its state. A control is interactable only when its own
// flag is set and no enclosing canvas group forbids it; a non-interactable control still takes the
// pointer events that reach it, and ignores them: it neither sinks nor clicks. One whose own flag is off is
// drawn greyed (UiSystem::Disabled).
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct Tints {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    // On top of the grey the layout gives every picture and label of a control that cannot act.
    Color disabled{1.0f, 1.0f, 1.0f, 1.0f};
  };

  bool Interactable() const { return _interactable; }
  // A control switched off while held is let go: it shows no press and clicks nothing.
  void SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
  }
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }

  // The graphic tinted by state; null gives the graphic of this object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
  const Tints& GetTints() const { return _tints; }
  void SetTints(const Tints& tints) { _tints = tints; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  // The fields every control kind has; the kinds are registered with Selectable as their base. Tints are a
  // SelectableTints record.
  static void Describe(TypeBuilder<Selectable>& type);

 protected:
  Selectable() = default;
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UiSystem;
  // Called by the layout with what the enclosing canvas groups allow.
  void ApplyTint(bool groupsAllow);

  bool _interactable = true;
  bool _pressed = false;
  Handle<Graphic> _target;
  Tints _tints;
};

}  // namespace skyrend
