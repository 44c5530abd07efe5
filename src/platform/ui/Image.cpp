/*
 * Clamps an image's fill amount and describes its fields to the type builder.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AccessorField.h"

namespace skyrend {

void Image::SetFillAmount(float amount) {
  if (std::isfinite(amount)) _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::_sprite)
      .Field("type", &Image::_type)
      .Field("fillAmount", &Image::_fillAmount)
      .Field("preserveAspect", &Image::_preserveAspect)
      .Check([](const Image& image, CheckContext& c) {
        // The fields are described by member, not through SetFillAmount, so the range is checked
        // here; the negated form reports NaN too.
        if (!(image._fillAmount >= 0 && image._fillAmount <= 1))
          c.Problem("fillAmount", "must be from 0 to 1");
      });
}

}  // namespace skyrend
