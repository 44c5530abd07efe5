/*
 * Builds a sequence's timeline and plays it. The placing methods turn their argument into a start
 * time and put an element in a list ordered by start, while the running length and the start of
 * the last placement decide where the next Append or Join goes. ApplyAt then walks that list for a
 * position on the sequence's clock, handing each item its own local time and firing callbacks.
 * Building has to be finished before the first run, because a sequence that has run refuses
 * changes.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Errors.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

// NaN and infinity are refused even where a negative time is allowed, since NaN would break the
// ordering by start.
void RequireTime(float value, const char* paramName, bool allowNegative) {
  if (!std::isfinite(value) || (!allowNegative && value < 0.0f)) throw ArgumentOutOfRangeError(paramName);
}

}  // namespace

TweenSequence& TweenSequence::Append(TweenBase& item) {
  Place(item, _duration);
  return *this;
}

TweenSequence& TweenSequence::Join(TweenBase& item) {
  Place(item, _lastPlaced);
  return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, TweenBase& item) {
  RequireTime(atTime, "atTime", true);
  Place(item, atTime);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  RequireTime(seconds, "seconds", false);
  RequireOpen("AppendInterval");
  // The interval counts as the last placement: with a length of 3, adding 2 makes a Join start at
  // 3 and the next Append at 5.
  _lastPlaced = _duration;
  _duration += seconds;
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  RequireTime(seconds, "seconds", false);
  RequireOpen("PrependInterval");
  // Every element moves by the same amount, so the order by start still holds.
  for (Element& e : _elements) {
    e.start += seconds;
    e.end += seconds;
  }
  _duration += seconds;
  _lastPlaced = 0.0;
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  PlaceCallback(_duration, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atTime, std::function<void()> callback) {
  RequireTime(atTime, "atTime", true);
  PlaceCallback(atTime, std::move(callback));
  return *this;
}

void TweenSequence::RequireOpen(const char* operation) const {
  const std::string op(operation);
  if (_dead) throw InvalidOperationError(op + ": the sequence is gone");
  if (HasRun()) throw InvalidOperationError(op + ": a sequence cannot change once it has started");
  if (_parent)
    throw InvalidOperationError(op + ": a sequence cannot change once it is inside another sequence");
}

void TweenSequence::Place(TweenBase& item, double start) {
  RequireOpen("placing a tween");
  if (&item == this) throw InvalidOperationError("a sequence cannot contain itself");
  if (item._manager != _manager) throw InvalidOperationError("the tween belongs to another TweenManager");
  if (item._dead) throw InvalidOperationError("the tween is gone");
  // With the self test above and RequireOpen refusing a sequence that has a parent, this keeps the
  // nesting a tree without cycles.
  if (item._parent) throw InvalidOperationError("the tween is already in a sequence");
  if (item.HasRun()) throw InvalidOperationError("a tween that has started cannot be placed in a sequence");

  Element element;
  element.start = start;
  // A start of 1, a delay of 0.5 and a duration of 1 give an end of 2.5; a timeline already 4 long
  // stays 4.
  element.end = start + item._delay + item._duration;
  element.item = &item;
  InsertInOrder(std::move(element));
  item._parent = this;
  _manager->Detach(item);
  _duration = std::max(_duration, start + item._delay + item._duration);
  _lastPlaced = start;
}

void TweenSequence::PlaceCallback(double at, std::function<void()> callback) {
  if (!callback) throw ArgumentNullError("callback");
  RequireOpen("placing a callback");
  Element element;
  element.start = at;
  element.end = at;
  element.callback = std::move(callback);
  InsertInOrder(std::move(element));
  _duration = std::max(_duration, at);
  _lastPlaced = at;
}

void TweenSequence::InsertInOrder(Element element) {
  // upper_bound lands after equal starts, which keeps placing order: a new 1 among 0, 1, 1, 2 goes
  // to index 3.
  const auto at = std::upper_bound(_elements.begin(), _elements.end(), element.start,
                                   [](double start, const Element& e) { return start < e.start; });
  _elements.insert(at, std::move(element));
}

void TweenSequence::ApplyAt(double position, bool atEnd) {
  // Indexed: a callback may not add elements (the sequence has started), but the vector is read afresh
  // anyway.
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    Element& e = _elements[i];
    if (!atEnd && position < e.start) break;  // ordered by start: nothing later has begun either
    if (e.item) {
      TweenBase& item = *e.item;
      if (item._dead || item._completed) continue;
      // For an item from 2 to 3.5, position 3 gives local time 1, and position 4 gives 2 with the
      // finish flag set.
      item.GoTo(position - e.start, atEnd || position >= e.end);
    } else {
      if (e.fired) continue;
      // Marked before the call, so a nested pass skips it; the local copy frees the captures after
      // the call.
      e.fired = true;
      std::function<void()> callback = std::move(e.callback);
      e.callback = nullptr;
      Invoke(callback, "sequence callback");
    }
    // The item or callback just run may have killed this sequence.
    if (_dead) return;
  }
}

}  // namespace skyrend
