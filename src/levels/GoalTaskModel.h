#pragma once
// The task kinds that follow one event of a game object (their source) towards a goal number: a kind names
// its current value, the source's event and what an event heard means to it; the listening, the
// completion and the status live here:
// - the goal counts as reached at the value or above it; a kind may narrow that by overriding IsCompleted;
// - Enable() listens to the source's event unless the goal is reached already (then it raises Completed
//   and listens to nothing) or the source is gone (then nothing will ever move the value);
// - every event heard first goes to Hear, then raises Updated; the one that finds the goal reached stops
//   the listening and raises Completed before that;
// - the model is no engine object, so it stops listening when destroyed: a source that outlives it must
//   not call into freed memory. A source already gone needs no unsubscribing.
#include <fmt/format.h>

#include <utility>

#include "levels/ILevelTaskModel.h"
#include "platform/Event.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class Source, class... Args>
class GoalTaskModel : public ILevelTaskModel {
 public:
  ~GoalTaskModel() override { StopListening(); }
  GoalTaskModel(const GoalTaskModel&) = delete;
  GoalTaskModel& operator=(const GoalTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  bool IsCompleted() const override { return CurrentValue() >= _goal; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override { return static_cast<float>(CurrentValue()) / static_cast<float>(_goal); }
  std::string Status() const override { return fmt::format("{0} / {1}", CurrentValue(), _goal); }

  void Enable() override {
    if (IsCompleted()) {
      _completed.Raise();
      return;
    }
    if (Source* source = _source.Get()) {
      // Named as a template so that the callable overloads, which would need every argument type complete
      // wherever a kind is made, are not considered.
      (source->*_event).template Subscribe<GoalTaskModel>(this, &GoalTaskModel::OnHeard);
      _listening = true;
    }
  }

  virtual int CurrentValue() const = 0;

 protected:
  GoalTaskModel(Sprite icon, Source* source, Event<Args...> Source::*event, int goal)
      : _icon(std::move(icon)), _source(source), _event(event), _goal(goal) {}

  // What an event heard means to the kind; one whose value lives in the source has nothing to do.
  virtual void Hear(Args...) {}

  const Source* Watched() const { return _source.Get(); }
  int Goal() const { return _goal; }

 private:
  void OnHeard(Args... args) {
    Hear(args...);
    if (IsCompleted()) {
      StopListening();
      _completed.Raise();
    }
    _updated.Raise();
  }

  void StopListening() {
    if (!_listening) return;
    _listening = false;
    if (Source* source = _source.Get()) (source->*_event).Unsubscribe(this, &GoalTaskModel::OnHeard);
  }

  Sprite _icon;
  Handle<Source> _source;
  Event<Args...> Source::*_event;
  int _goal;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;
};

}  // namespace skyrend
