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
  std::swap(Handler(), handler);
  return handler;
}

void AssertFailed(std::string_view expr, std::string_view file, int line) {
  if (Handler()) {
    Handler()(expr, file, line);
    return;
  }
  Log::Error("assertion failed: {} at {}:{}", expr, file, line);
  std::abort();
}

}  // namespace skyrend
