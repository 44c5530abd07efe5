/*
 * Holds the authored settings of a sell task and hands them to a new SellBoxesTaskModel on
 * request; it keeps no progress itself.
 */
#pragma once
// A level task: sell a number of resource boxes.
#include <memory>

#include "levels/ILevelTask.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Helicopter;

class SellBoxesTask final : public Behaviour, public ILevelTask {
 public:
  SKYREND_COMPONENT_NAME(SellBoxesTask)

  std::unique_ptr<ILevelTaskModel> ToModel() const override;

  static void Describe(TypeBuilder<SellBoxesTask>& type);

 private:
  Sprite _icon;
  Handle<Helicopter> _player;
  // The goal used when content sets none.
  int _boxesCount = 3;
};

}  // namespace skyrend
