/*
 * Steps the two worlds in alternating blocks, turns each block into a mean time per frame on the
 * calling thread's CPU clock, and returns the median of those means for each side.
 */
#include "PairedFrameCost.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace skyrend::bench {

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Needs at least one frame, as it divides by the count.
double SecondsPerFrame(const std::function<void()>& step, int frames) {
  const double start = ThreadSeconds();
  for (int i = 0; i < frames; ++i) step();
  return (ThreadSeconds() - start) / static_cast<double>(frames);
}

// Sorts the caller's vector in place and needs at least one value. Of 15 values it takes index 7,
// the middle one.
double Median(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

PairedFrameCost MeasurePairedFrames(const std::function<void()>& stepFull,
                                    const std::function<void()>& stepBaseline, int blocks, int blockFrames) {
  std::vector<double> full, baseline;
  for (int b = 0; b < blocks; ++b) {
    full.push_back(SecondsPerFrame(stepFull, blockFrames));
    baseline.push_back(SecondsPerFrame(stepBaseline, blockFrames));
  }
  return {Median(full), Median(baseline)};
}

}  // namespace skyrend::bench
