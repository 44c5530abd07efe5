/*
 * Turns the helicopter's cargo changes into a running total of boxes sold, which is the value the
 * goal is measured against.
 */
#include "levels/SellBoxesTaskModel.h"

#include <fmt/format.h>

#include "core/SavedValue.h"
#include "helicopter/Helicopter.h"

namespace skyrend {

SellBoxesTaskModel::SellBoxesTaskModel(Sprite icon, Helicopter* player, int boxesCount)
    : JsonSerializableAs(std::move(icon), player, &Helicopter::CargoChanged, boxesCount) {}

std::string SellBoxesTaskModel::Description() const {
  return fmt::format("Sell {0} barrels", Goal());
}

// Other causes are ignored. A sale of three boxes arrives as -3 and adds 3.
void SellBoxesTaskModel::Hear(int difference, CauseType cause) {
  // A sale arrives as minus the boxes sold.
  if (cause == CauseType::Sell) _selledBoxesCount = SaturatingAdd(_selledBoxesCount, -difference);
}

}  // namespace skyrend
