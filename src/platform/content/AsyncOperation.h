#pragma once
// Work that finishes on a later frame (loading or unloading a scene). A routine waits for it with
//   co_await operation;
// The operation is a cheap shared handle; the awaited copy keeps its state alive while the routine waits.
// Awaiting an empty operation waits one frame, as waiting on an absent handle does.
#include <memory>

#include "platform/scene/Routine.h"

namespace skyrend {

struct AsyncOperationState {
  bool done = false;
  bool succeeded = false;
  float progress = 0;
};

class AsyncOperation {
 public:
  AsyncOperation() = default;

  bool IsValid() const { return _state != nullptr; }
  bool IsDone() const { return _state && _state->done; }
  // 0 while waiting, 1 once done.
  float Progress() const { return _state ? _state->progress : 0.0f; }
  bool Succeeded() const { return _state && _state->succeeded; }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 protected:
  explicit AsyncOperation(std::shared_ptr<AsyncOperationState> state) : _state(std::move(state)) {}
  std::shared_ptr<AsyncOperationState> _state;
};

}  // namespace skyrend
