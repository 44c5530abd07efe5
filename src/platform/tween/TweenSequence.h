#pragma once
// A timeline of tweens, nested sequences, intervals and callbacks. The sequence's own clock is linear (it has
// no ease); the tweens in it keep their eases. Everything placed in it is owned by it: the manager no longer
// steps those tweens on their own.
//
// Placing rules: Append puts an item at the current end; Join puts it beside the last item placed (tween,
// sequence, interval or callback), starting where that one starts; Insert puts it at a given time, also a
// negative one: such an item is already part way through its run when the sequence starts. A sequence can be
// built only before it first runs and before it is itself placed in another sequence.
//
// An empty sequence is valid: it completes on the next update. Items placed at the same time run in the order
// they were placed; items are processed in order of start time, so in a long step an earlier tween finishes
// before a later one on the same value starts.
#include <functional>
#include <vector>

#include "platform/tween/TweenChain.h"

namespace skyrend {

class TweenSequence final : public TweenChain<TweenSequence> {
 public:
  TweenSequence() : TweenChain<TweenSequence>(TweenKind::Sequence) {}

  TweenSequence& Append(TweenBase& item);
  TweenSequence& Join(TweenBase& item);
  TweenSequence& Insert(float atTime, TweenBase& item);
  TweenSequence& AppendInterval(float seconds);
  // Pushes everything placed so far later by seconds; a Join right after it starts at 0.
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  template <class T>
  friend class TweenPool;

  struct Element {
    double start = 0.0;
    double end = 0.0;
    TweenBase* item = nullptr;  // none for a callback
    std::function<void()> callback;
    bool fired = false;
  };

  // The timeline's storage, emptied, for the sequence made next in this pool slot.
  std::vector<Element> TakeStorage() {
    std::vector<Element> storage = std::move(_elements);
    storage.clear();
    return storage;
  }
  void AdoptStorage(std::vector<Element> storage) { _elements = std::move(storage); }

  void RequireOpen(const char* operation) const;
  void Place(TweenBase& item, double start);
  void PlaceCallback(double at, std::function<void()> callback);
  void InsertInOrder(Element element);

  void Begin() override {}
  void ApplyAt(double position, bool atEnd) override;
  std::size_t ChildCount() const override { return _elements.size(); }
  TweenBase* Child(std::size_t i) const override { return _elements[i].item; }

  std::vector<Element> _elements;  // ordered by start time
  double _lastPlaced = 0.0;        // start of the last item placed, where a Join goes
};

}  // namespace skyrend
