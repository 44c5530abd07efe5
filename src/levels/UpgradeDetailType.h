#pragma once
// The upgrade track an upgrade task watches.
#include <cstdint>

namespace skyrend {

enum class UpgradeDetailType : std::int32_t { Health = 0, Damage = 1, Cargo = 2, Speed = 3 };

}  // namespace skyrend
