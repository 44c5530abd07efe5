#pragma once
// Lets a routine wait until a tween or sequence has completed or been killed.
#include "platform/scene/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace skyrend {

inline WaitForPoll<TweenHandle> WaitForTween(TweenHandle handle) {
  return WaitForPoll<TweenHandle>{handle,
                                  [](const void* raw) {
                                    TweenHandle h;
                                    std::memcpy(static_cast<void*>(&h), raw, sizeof(h));
                                    return h.IsDone();
                                  },
                                  handle.IsEmpty()};
}

}  // namespace skyrend
