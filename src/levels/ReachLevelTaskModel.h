#pragma once
// The upgrade tasks: each watches one value of a game object until it reaches a goal level. A kind names
// only the value (CurrentValue) and the source's event that may move it; the source keeps the value, so
// the kinds persist nothing of their own.
#include <fmt/format.h>

#include <string>
#include <utility>

#include "levels/GoalTaskModel.h"

namespace skyrend {

template <class Source>
class ReachLevelTaskModel : public GoalTaskModel<Source> {
 public:
  std::string Description() const override {
    return fmt::format("Upgrade {0} to {1} level", _subject, this->Goal());
  }

 protected:
  // `subject` names what is upgraded in the description ("radar", "player Damage").
  ReachLevelTaskModel(Sprite icon, Source* source, Event<> Source::*changed, std::string subject, int goal)
      : GoalTaskModel<Source>(std::move(icon), source, changed, goal), _subject(std::move(subject)) {}

 private:
  std::string _subject;
};

}  // namespace skyrend
