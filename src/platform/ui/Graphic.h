#pragma once
// The base of everything a canvas draws (images, text labels). It has a colour, may be a target of pointer
// rays (only ray targets are hit by pointers; others are see-through), and may be maskable. Selectables
// tint the graphic they drive by their state without touching its colour.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace skyrend {

class RectTransform;
template <class T>
class TypeBuilder;

class Graphic : public Component {
 public:
  enum class Kind { Image, Text };
  virtual Kind GetKind() const = 0;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  bool Maskable() const { return _maskable; }
  void SetMaskable(bool maskable) { _maskable = maskable; }
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }

  // The rectangle transform of the graphic's object (made with the graphic when missing).
  RectTransform& Rect() const;

  // The fields every graphic kind has; the kinds are registered with Graphic as their base.
  static void Describe(TypeBuilder<Graphic>& type);

 protected:
  Graphic() = default;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Color _color{1, 1, 1, 1};
  Color _tint{1, 1, 1, 1};
  bool _raycastTarget = true;
  bool _maskable = true;
};

}  // namespace skyrend
