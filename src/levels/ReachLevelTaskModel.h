#pragma once
// The upgrade tasks: each watches one value of a game object (its source) until the value reaches a goal
// level. A kind names only the value (CurrentValue) and the source's event that may move it; the listening,
// the completion and the text are the same for all of them and live here:
// - the value counts as reached at the goal or above it; a kind may narrow that by overriding IsCompleted;
// - Enable() listens to the source's event unless the goal is reached already (then it raises Completed
//   and listens to nothing) or the source is gone (then nothing will ever move the value);
// - every event heard raises Updated; the one that finds the goal reached first stops the listening and
//   raises Completed;
// - the model is no engine object, so it stops listening when destroyed: a source that outlives it must
//   not call into freed memory. A source already gone needs no unsubscribing.
// The kinds persist nothing of their own: the source keeps the value.
#include <fmt/format.h>

#include <string>
#include <utility>

#include "levels/ILevelTaskModel.h"
#include "platform/Event.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class Source>
class ReachLevelTaskModel : public ILevelTaskModel {
 public:
  ~ReachLevelTaskModel() override { StopListening(); }
  ReachLevelTaskModel(const ReachLevelTaskModel&) = delete;
  ReachLevelTaskModel& operator=(const ReachLevelTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  bool IsCompleted() const override { return CurrentValue() >= _goal; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override { return static_cast<float>(CurrentValue()) / static_cast<float>(_goal); }
  std::string Description() const override {
    return fmt::format("Upgrade {0} to {1} level", _subject, _goal);
  }
  std::string Status() const override { return fmt::format("{0} / {1}", CurrentValue(), _goal); }

  void Enable() override {
    if (IsCompleted()) {
      _completed.Raise();
      return;
    }
    if (Source* source = _source.Get()) {
      (source->*_changed).Subscribe(this, &ReachLevelTaskModel::OnValueChanged);
      _listening = true;
    }
  }

  virtual int CurrentValue() const = 0;

 protected:
  // `subject` names what is upgraded in the description ("radar", "player Damage").
  ReachLevelTaskModel(Sprite icon, Source* source, Event<> Source::*changed, std::string subject, int goal)
      : _icon(std::move(icon)),
        _source(source),
        _changed(changed),
        _subject(std::move(subject)),
        _goal(goal) {}

  const Source* Watched() const { return _source.Get(); }
  int Goal() const { return _goal; }

 private:
  void OnValueChanged() {
    if (IsCompleted()) {
      StopListening();
      _completed.Raise();
    }
    _updated.Raise();
  }

  void StopListening() {
    if (!_listening) return;
    _listening = false;
    if (Source* source = _source.Get())
      (source->*_changed).Unsubscribe(this, &ReachLevelTaskModel::OnValueChanged);
  }

  Sprite _icon;
  Handle<Source> _source;
  Event<> Source::*_changed;
  std::string _subject;
  int _goal;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;
};

}  // namespace skyrend
