#pragma once
// One stored key with its value, as the state dump lists them.
#include <string>
#include <variant>

namespace skyrend {

struct PrefsEntry {
  std::string key;
  std::variant<int, std::string> value;

  bool operator==(const PrefsEntry&) const = default;
};

}  // namespace skyrend
