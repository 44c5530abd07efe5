#pragma once
// Engine bug checks: SKYREND_ASSERT(cond, "why it must hold"). The failure handler can be replaced (tests
// hook it to turn a failed check into a recorded failure, or to prove that a check fires); the default logs
// and aborts, because an engine table that is already inconsistent must not be trusted for another frame.
#include <functional>
#include <string_view>

namespace skyrend {

struct AssertFailure {
  std::string_view expression;
  std::string_view why;
  std::string_view file;
  int line = 0;
};

using AssertHandler = std::function<void(const AssertFailure&)>;
// Returns the previous handler; an empty handler restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const AssertFailure& failure);

// Installs a handler for its lifetime and puts the previous one back after (tests).
class ScopedAssertHandler {
 public:
  explicit ScopedAssertHandler(AssertHandler handler) : _previous(SetAssertHandler(std::move(handler))) {}
  ~ScopedAssertHandler() { SetAssertHandler(std::move(_previous)); }
  ScopedAssertHandler(const ScopedAssertHandler&) = delete;
  ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

 private:
  AssertHandler _previous;
};

}  // namespace skyrend

#define SKYREND_ASSERT(cond, why) \
  ((cond) ? static_cast<void>(0)  \
          : ::skyrend::AssertFailed(::skyrend::AssertFailure{#cond, (why), __FILE__, __LINE__}))
