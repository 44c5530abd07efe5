/*
 * Records the time and draw calls of each frame and leaves sorting to the moment a percentile or
 * summary is asked for.
 */
#include "platform/gl/FrameStats.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace skyrend::gl {

void FrameStats::Add(double milliseconds, int drawCalls) {
  _times.push_back(milliseconds);
  _drawCalls.push_back(drawCalls);
  _last = milliseconds;
  // The first frame sets the value; later ones move it a tenth of the way, so 10 ms then 20 ms
  // gives 11 ms.
  _recent = _times.size() == 1 ? milliseconds : _recent * 0.9 + milliseconds * 0.1;
  _lastDrawCalls = drawCalls;
}

double FrameStats::Percentile(double p) const {
  if (_times.empty()) return 0;
  _sorted = _times;
  std::sort(_sorted.begin(), _sorted.end());
  // With four samples, p 0.5 gives rank 1.5, halfway between the second and third.
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(_sorted.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(rank)), hi = static_cast<size_t>(std::ceil(rank));
  return _sorted[lo] + (_sorted[hi] - _sorted[lo]) * (rank - static_cast<double>(lo));
}

std::string FrameStats::Summary() const {
  std::vector<int> calls = _drawCalls;
  std::sort(calls.begin(), calls.end());
  // An even count takes the upper of the two middle values.
  const int median = calls.empty() ? 0 : calls[calls.size() / 2];
  return fmt::format("render: median {:.2f} ms, p99 {:.2f} ms, {} draw calls", Percentile(0.5),
                     Percentile(0.99), median);
}

}  // namespace skyrend::gl
