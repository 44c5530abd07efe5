/*
 * Holds attributes in a vector searched by key. Numbers overwrite whatever the key held, a string
 * included, while strings are added only for an absent key, so a key never occurs twice.
 */
#include "platform/analytics/UserProfile.h"

#include <algorithm>

namespace skyrend {

void UserProfile::SetCustomNumber(std::string_view key, double value) {
  auto it =
      std::find_if(_attributes.begin(), _attributes.end(), [&](const Attribute& a) { return a.key == key; });
  if (it != _attributes.end())
    it->value = value;
  else
    _attributes.push_back({std::string(key), value});
}

void UserProfile::SetCustomStringIfUndefined(std::string_view key, std::string value) {
  if (Find(key) == nullptr) _attributes.push_back({std::string(key), std::move(value)});
}

const UserProfile::Value* UserProfile::Find(std::string_view key) const {
  auto it =
      std::find_if(_attributes.begin(), _attributes.end(), [&](const Attribute& a) { return a.key == key; });
  // Points into the vector; appending another attribute can invalidate it.
  return it == _attributes.end() ? nullptr : &it->value;
}

std::optional<double> UserProfile::GetNumber(std::string_view key) const {
  const Value* value = Find(key);
  // No conversion takes place: a number stored under the key makes GetString return empty, and a
  // string does the same to GetNumber.
  if (value == nullptr || !std::holds_alternative<double>(*value)) return std::nullopt;
  return std::get<double>(*value);
}

std::optional<std::string> UserProfile::GetString(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

}  // namespace skyrend
