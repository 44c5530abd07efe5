/*
 * Declares a goal task that keeps its own progress, because a cargo change reports a difference
 * and not a total.
 */
#pragma once
// Counts the boxes the helicopter sells.
#include <string>
#include <tuple>

#include "core/CauseType.h"
#include "levels/GoalTaskModel.h"
#include "platform/json/JsonSerializableAs.h"

namespace skyrend {

class Helicopter;

class SellBoxesTaskModel final
    : public JsonSerializableAs<SellBoxesTaskModel, GoalTaskModel<Helicopter, int, CauseType>> {
 public:
  SellBoxesTaskModel(Sprite icon, Helicopter* player, int boxesCount);

  std::string Description() const override;
  int CurrentValue() const override { return _selledBoxesCount; }

  int SelledBoxesCount() const { return _selledBoxesCount; }

 private:
  void Hear(int difference, CauseType cause) override;

  int _selledBoxesCount = 0;

 public:
  // Saves the count under this key and sets zero as its lower bound. It stands below the private
  // section because it needs the member declared first.
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_selledBoxesCount", &SellBoxesTaskModel::_selledBoxesCount).AtLeast(0));
};

}  // namespace skyrend
