#pragma once
// Counts the boxes the helicopter sells.
#include <string>
#include <tuple>

#include "core/CauseType.h"
#include "levels/ILevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Helicopter;

class SellBoxesTaskModel final : public JsonSerializableAs<SellBoxesTaskModel, ILevelTaskModel> {
 public:
  SellBoxesTaskModel(Sprite icon, Helicopter* player, int boxesCount);
  ~SellBoxesTaskModel() override;
  SellBoxesTaskModel(const SellBoxesTaskModel&) = delete;
  SellBoxesTaskModel& operator=(const SellBoxesTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  bool IsCompleted() const override { return _selledBoxesCount >= _boxesCount; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override;
  std::string Description() const override;
  std::string Status() const override;
  void Enable() override;

  int SelledBoxesCount() const { return _selledBoxesCount; }

 private:
  void OnCargoChanged(int difference, CauseType cause);
  void StopListening();

  Sprite _icon;
  Handle<Helicopter> _player;
  int _boxesCount;
  int _selledBoxesCount = 0;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;

 public:
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_selledBoxesCount", &SellBoxesTaskModel::_selledBoxesCount).AtLeast(0));
};

}  // namespace skyrend
