#pragma once
// The custom fields of an analytics event: names with 32-bit integer or string values, kept in the order
// they were first set (the order the services receive them in).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skyrend {

class AnalyticsFields {
 public:
  using Value = std::variant<std::int32_t, std::string>;
  struct Field {
    std::string name;
    Value value;
    bool operator==(const Field&) const = default;
  };

  AnalyticsFields() = default;
  // A name given twice keeps its first position and its last value, as Set does.
  AnalyticsFields(std::initializer_list<Field> fields);

  // Replaces the value of a name already present (keeping its position), else appends the field.
  void Set(std::string_view name, std::int32_t value);
  void Set(std::string_view name, std::string value);

  const Value* Find(std::string_view name) const;
  std::size_t Size() const { return _fields.size(); }
  bool Empty() const { return _fields.empty(); }
  std::vector<Field>::const_iterator begin() const { return _fields.begin(); }
  std::vector<Field>::const_iterator end() const { return _fields.end(); }

  bool operator==(const AnalyticsFields&) const = default;

 private:
  void Put(std::string_view name, Value value);

  std::vector<Field> _fields;
};

}  // namespace skyrend
