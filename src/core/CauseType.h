#pragma once
#include <cstdint>

namespace skyrend {

// Why the helicopter's cargo changed.
enum class CauseType : std::int32_t { None = 0, Pickup = 1, Die = 2, Sell = 3 };

}  // namespace skyrend
