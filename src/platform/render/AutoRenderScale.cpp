#include "platform/render/AutoRenderScale.h"

#include <algorithm>

namespace skyrend {

float AutoRenderScale::Scale() const {
  return RenderScaleSteps[static_cast<size_t>(std::min(_step, LastStep - 1))];
}

void AutoRenderScale::Reset() {
  *this = AutoRenderScale();
}

double AutoRenderScale::Median() const {
  _sorted = _times;
  std::sort(_sorted.begin(), _sorted.end());
  return (_sorted[Window / 2 - 1] + _sorted[Window / 2]) * 0.5;
}

void AutoRenderScale::Change(int step) {
  _step = step;
  _count = 0;
  _quietFrames = 0;
}

bool AutoRenderScale::Add(double milliseconds) {
  _times[static_cast<size_t>(_next)] = milliseconds;
  _next = (_next + 1) % Window;
  if (_count < Window) ++_count;
  // Times from before the last change were drawn at another scale: they say nothing about this one.
  if (_count < Window) return false;
  const double median = Median();
  if (median > SlowMs) {
    if (_justRaised) _raiseWait = std::min(_raiseWait * 2, MaxRaiseWait);
    _justRaised = false;
    _quietFrames = 0;
    if (_step == LastStep) return false;
    Change(_step + 1);
    return true;
  }
  _justRaised = false;
  if (median >= RoomMs) {
    _quietFrames = 0;
    return false;
  }
  // The first quiet frame is the one that fills the window: a step up needs _raiseWait more after it.
  if (++_quietFrames <= _raiseWait || _step == 0) return false;
  Change(_step - 1);
  _justRaised = true;
  return true;
}

}  // namespace skyrend
