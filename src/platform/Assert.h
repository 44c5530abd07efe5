#pragma once
// Engine bug checks. The failure handler can be replaced (tests hook it to turn a failed check into a
// recorded failure); the default logs and aborts.
#include <functional>
#include <string_view>

namespace skyrend {

using AssertHandler = std::function<void(std::string_view expr, std::string_view file, int line)>;
// Returns the previous handler; an empty handler restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expr, std::string_view file, int line);

}  // namespace skyrend

#define SKYREND_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::skyrend::AssertFailed(#cond, __FILE__, __LINE__))
