/*
 * Keeps one replaceable handler for the whole program and sends failed checks to it, or logs and
 * aborts when none is set.
 */
#include "platform/Assert.h"

#include <cstdlib>

#include "platform/Log.h"

namespace skyrend {

namespace {
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  // After the swap the parameter holds the previous handler, ready to return.
  std::swap(Handler(), handler);
  return handler;
}

void AssertFailed(const AssertFailure& failure) {
  if (Handler()) {
    Handler()(failure);
    // A handler that returns lets execution continue past the failed check.
    return;
  }
  Log::Error("assertion failed: {} ({}) at {}:{}", failure.why, failure.expression, failure.file,
             failure.line);
  std::abort();
}

}  // namespace skyrend
