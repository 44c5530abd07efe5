/*
 * Holds name and number pairs in the order they were added and searches them from the front in
 * both directions. Duplicates are kept and the first match wins: after Add("A", 1) and Add("B",
 * 1), NameOf(1) gives "A", while Lookup finds both names.
 */
#pragma once
// The authored names of an enum's values ("Player", "Other").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skyrend {

class EnumInfo {
 public:
  explicit EnumInfo(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  void Add(std::string valueName, long long value) { _values.emplace_back(std::move(valueName), value); }
  // On a miss `value` keeps what it held.
  bool Lookup(std::string_view valueName, long long& value) const {
    for (auto& [n, v] : _values)
      if (n == valueName) {
        value = v;
        return true;
      }
    return false;
  }
  // Points into the vector's storage, so a later Add can invalidate it.
  const std::string* NameOf(long long value) const {
    for (auto& [n, v] : _values)
      if (v == value) return &n;
    return nullptr;
  }
  std::string KnownNames() const {
    std::string out;
    for (auto& [n, v] : _values) out += (out.empty() ? "" : ", ") + n;
    return out;
  }

 private:
  std::string _name;
  std::vector<std::pair<std::string, long long>> _values;
};

}  // namespace skyrend
