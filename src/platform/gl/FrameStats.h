#pragma once
// Frame times and draw calls of a windowed run, for the F3 overlay and the closing summary: the median and
// the 99th percentile of the time each frame took to simulate and draw (waiting for the display excluded).
#include <string>
#include <vector>

namespace skyrend::gl {

class FrameStats {
 public:
  FrameStats() { _times.reserve(1 << 14); }

  void Add(double milliseconds, int drawCalls);
  int Frames() const { return static_cast<int>(_times.size()); }
  double Last() const { return _last; }
  // Mean of the last few frames, steadier to read than the last one.
  double Recent() const { return _recent; }
  int LastDrawCalls() const { return _lastDrawCalls; }
  // Over every frame so far; 0 without frames. Sorts a copy.
  double Percentile(double p) const;
  // "render: median 4.21 ms, p99 6.80 ms, 41 draw calls"
  std::string Summary() const;

 private:
  std::vector<double> _times;
  mutable std::vector<double> _sorted;
  std::vector<int> _drawCalls;
  double _last = 0;
  double _recent = 0;
  int _lastDrawCalls = 0;
};

}  // namespace skyrend::gl
