/*
 * Suspends a routine on an operation by wrapping its shared state in a polled wait that is over
 * once the state reports done.
 */
#include "platform/content/AsyncOperation.h"

#include <cstring>

namespace skyrend {

namespace {
struct PollState {
  const AsyncOperationState* state;
};
bool PollDone(const void* raw) {
  PollState s;
  // Copying the bytes out, instead of casting, puts no alignment demand on raw.
  std::memcpy(&s, raw, sizeof(s));
  return s.state->done;
}
}  // namespace

void AsyncOperation::await_suspend(Routine::Handle h) const noexcept {
  WaitForPoll<PollState> wait{{_state.get()}, &PollDone, _state == nullptr};
  wait.await_suspend(h);
}

}  // namespace skyrend
