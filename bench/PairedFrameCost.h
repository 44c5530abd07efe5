#pragma once
// What one world costs per frame over another: the two take turns in blocks of frames and the medians of
// their per-frame thread CPU times are compared. Timing one world after the other let a change of load on the
// machine fall on one side of the difference only, and thread CPU time leaves out the moments the thread
// waits for a core.
#include <functional>

namespace skyrend::bench {

struct PairedFrameCost {
  double fullSeconds = 0;      // median per frame of the world under test
  double baselineSeconds = 0;  // median per frame of the world without what is measured
  double ShareMicroseconds() const { return (fullSeconds - baselineSeconds) * 1e6; }
};

// `stepFull` and `stepBaseline` each advance their world by one frame.
PairedFrameCost MeasurePairedFrames(const std::function<void()>& stepFull,
                                    const std::function<void()>& stepBaseline, int blocks = 15,
                                    int blockFrames = 120);

}  // namespace skyrend::bench
