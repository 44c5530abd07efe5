/*
 * Keeps named values in a vector in first-set order. The constructor and both setters go through
 * one routine that overwrites a name already present, so a name occurs at most once.
 */
#include "platform/analytics/AnalyticsFields.h"

#include <algorithm>

namespace skyrend {

AnalyticsFields::AnalyticsFields(std::initializer_list<Field> fields) {
  for (const Field& field : fields) Put(field.name, field.value);
}

void AnalyticsFields::Set(std::string_view name, std::int32_t value) {
  Put(name, value);
}

void AnalyticsFields::Set(std::string_view name, std::string value) {
  Put(name, std::move(value));
}

const AnalyticsFields::Value* AnalyticsFields::Find(std::string_view name) const {
  auto it = std::find_if(_fields.begin(), _fields.end(), [&](const Field& f) { return f.name == name; });
  // The pointer aims into the vector, so a later Set that appends a field can invalidate it.
  return it == _fields.end() ? nullptr : &it->value;
}

void AnalyticsFields::Put(std::string_view name, Value value) {
  // Events carry a handful of fields: a linear search beats any index.
  auto it = std::find_if(_fields.begin(), _fields.end(), [&](const Field& f) { return f.name == name; });
  if (it != _fields.end())
    it->value = std::move(value);
  else
    _fields.push_back({std::string(name), std::move(value)});
}

}  // namespace skyrend
