#pragma once
#include <cstdint>

namespace skyrend {

// The phase of play a progression event marks.
enum class ProgressionStatus : std::int32_t { Start = 0, Complete = 1, Fail = 2 };

// "start", "complete", "fail": the spelling used in the analytics outbox.
const char* ToString(ProgressionStatus status);

}  // namespace skyrend
