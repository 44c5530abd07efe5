#pragma once
// A rectangle filled with a sprite (or its plain colour without one). A filled image shows only the
// FillAmount part of itself, from the left.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  SKYREND_COMPONENT_NAME(Image)
  Kind GetKind() const override { return Kind::Image; }

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  float FillAmount() const { return _fillAmount; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  static void Describe(TypeBuilder<Image>& type);

 private:
  Sprite _sprite;
  Type _type = Type::Simple;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
};

}  // namespace skyrend
