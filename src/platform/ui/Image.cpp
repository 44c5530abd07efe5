#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace skyrend {

void Image::SetFillAmount(float amount) {
  if (std::isfinite(amount)) _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace skyrend
