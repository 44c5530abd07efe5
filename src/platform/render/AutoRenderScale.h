#pragma once
// The "auto" quality's choice of the scene's resolution, from the times the last frames took. It holds no
// clock of its own: the window feeds it each frame's time, so a made-up series of times tests it.
//
// It decides from the median of the last Window frames (one slow frame, a level loading, moves nothing):
// a median over SlowMs takes the scale one step down (RenderScaleSteps), and past the smallest scale turns
// the sun's shadows off (the last step); a median under RoomMs takes it one step up. After a change it waits
// for a whole window of frames drawn at the new scale before it decides again. A step up that has to be taken
// back at once shows the machine has no room for it: the next step up then needs twice as long a quiet spell
// (up to MaxRaiseWait frames), so the scale does not flap.
#include <array>

#include "platform/render/RenderQuality.h"

namespace skyrend {

class AutoRenderScale {
 public:
  static constexpr int Window = 60;
  // A 60 Hz frame.
  static constexpr double SlowMs = 16.7;
  // A step up of the scale costs about a fifth more per frame on the software renderer (measured at each
  // step), so a median under this lands near 13 ms after the step: clear of SlowMs, with room for the
  // machine to wobble. The shadows cost about two fifths more, which still lands under SlowMs.
  static constexpr double RoomMs = 10.9;
  static constexpr int MaxRaiseWait = 16 * Window;

  // Takes one frame's time in milliseconds; true when the scale changed with it.
  bool Add(double milliseconds);
  float Scale() const;
  // Off at the last step only.
  bool Shadows() const { return _step < LastStep; }
  // 0 at full resolution, one more for each step down; LastStep is the smallest scale without shadows.
  int Step() const { return _step; }
  static constexpr int LastStep = static_cast<int>(RenderScaleSteps.size());
  // Back to full resolution and an empty window.
  void Reset();

 private:
  double Median() const;
  void Change(int step);

  std::array<double, Window> _times{};
  mutable std::array<double, Window> _sorted{};
  int _next = 0;            // where the next time goes in the ring
  int _count = 0;           // times in the ring since the last change, at most Window
  int _quietFrames = 0;     // frames in a row whose window had room
  int _raiseWait = Window;  // quiet frames needed before a step up
  int _step = 0;
  bool _justRaised = false;  // no decision since the last step up
};

}  // namespace skyrend
