/*
 * Turns the authored settings of a sell task into the model that does the counting, and checks
 * those settings when content is examined.
 */
#include "levels/SellBoxesTask.h"

#include "helicopter/Helicopter.h"
#include "levels/SellBoxesTaskModel.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

// Each call builds a fresh model that the caller owns, with its count at zero.
std::unique_ptr<ILevelTaskModel> SellBoxesTask::ToModel() const {
  return std::make_unique<SellBoxesTaskModel>(_icon, _player.Get(), _boxesCount);
}

void SellBoxesTask::Describe(TypeBuilder<SellBoxesTask>& type) {
  type.Field("_icon", &SellBoxesTask::_icon)
      .Field("_player", &SellBoxesTask::_player)
      .Field("_boxesCount", &SellBoxesTask::_boxesCount)
      .Check([](const SellBoxesTask& t, CheckContext& c) {
        // The model divides by this number, and a goal of 0 would be complete before any sale.
        if (t._boxesCount < 1) c.Problem("_boxesCount", "must be at least 1");
      })
      .PlacedCheck([](const SellBoxesTask&, CheckContext& c) {
        if (!c.Authored("_player"))
          c.Problem("_player", "a sell task needs the helicopter whose sales it counts");
      });
}

}  // namespace skyrend
