#pragma once
#include <cstdint>

namespace skyrend {

// Who dealt a monster's damage; passed on with its death.
enum class DamageSource : std::int32_t { Player = 0, Other = 1 };

}  // namespace skyrend
