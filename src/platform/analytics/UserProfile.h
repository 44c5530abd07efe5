#pragma once
// The attributes of the player kept by the event-and-profile service: numbers or strings by key, in the
// order the keys were first set. The game keeps one for the whole run and reports it after each update.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skyrend {

class UserProfile {
 public:
  using Value = std::variant<double, std::string>;
  struct Attribute {
    std::string key;
    Value value;
    bool operator==(const Attribute&) const = default;
  };

  // Replaces any value the key has (keeping its position), else appends it.
  void SetCustomNumber(std::string_view key, double value);
  // Does nothing when the key already has a value of either kind: the first value is the one kept.
  void SetCustomStringIfUndefined(std::string_view key, std::string value);

  const std::vector<Attribute>& Attributes() const { return _attributes; }
  const Value* Find(std::string_view key) const;
  // Empty when the key is absent or holds the other kind.
  std::optional<double> GetNumber(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;

  bool operator==(const UserProfile&) const = default;

 private:
  std::vector<Attribute> _attributes;
};

}  // namespace skyrend
