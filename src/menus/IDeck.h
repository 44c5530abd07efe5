#pragma once
// A source of rosters: the monster kinds a carousel can be given, in the order they are shown.
#include <span>

namespace skyrend::models {
class MonsterInformation;
}

namespace skyrend {

class IDeck {
 public:
  virtual ~IDeck() = default;
  virtual std::span<models::MonsterInformation* const> Monsters() const = 0;
};

}  // namespace skyrend
