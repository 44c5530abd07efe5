#pragma once
#include <cstdint>

namespace skyrend {

// Which pool a tween lives in; handles carry it so that they can find their tween again.
enum class TweenKind : std::uint8_t { Tween, Sequence };

}  // namespace skyrend
