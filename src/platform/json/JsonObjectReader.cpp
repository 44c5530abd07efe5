/*
 * Parses the whole text once in the constructor, then answers typed lookups against the parsed
 * tree. The flag _ok is set only when the root is an object, and Reject clears it for good, so one
 * bad member makes all later Read calls fail. Each Read follows the same path: check _ok, look the
 * name up with Find, check the stored JSON type, then fill the slot.
 */
#include "platform/json/JsonObjectReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace skyrend {

JsonObjectReader::JsonObjectReader(std::string_view text, std::string_view context)
    : _context(context),
      _root(std::make_unique<nlohmann::json>(
          nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false))) {
  // With exceptions off, a failed parse yields a discarded value instead of throwing. Returning
  // here leaves _ok false.
  if (_root->is_discarded()) {
    Log::Warning("{}: saved state ignored: not valid JSON", _context);
    return;
  }
  if (!_root->is_object()) {
    Log::Warning("{}: saved state ignored: expected a JSON object, found {}", _context, _root->type_name());
    return;
  }
  _ok = true;
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
JsonObjectReader::~JsonObjectReader() = default;

const nlohmann::json* JsonObjectReader::Find(std::string_view name) const {
  auto it = _root->find(name);
  return it == _root->end() ? nullptr : &*it;
}

// Its result is false in every case, so a Read can log, latch the failure and return in one
// statement.
bool JsonObjectReader::Reject(std::string_view name, const nlohmann::json& value, const char* expected) {
  std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  Log::Warning("{}: saved state ignored: member \"{}\" is {}, expected {}", _context, name, shown, expected);
  _ok = false;
  return false;
}

bool JsonObjectReader::Read(std::string_view name, std::optional<int>& out) {
  if (!_ok) return false;
  const nlohmann::json* value = Find(name);
  if (value == nullptr) return true;
  // Must come before the signed test, which is also true for unsigned values: 18446744073709551615
  // fetched as int64_t would become -1 and pass the range check.
  if (value->is_number_unsigned()) {
    auto n = value->get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(INT_MAX)) return Reject(name, *value, "a 32-bit integer");
    out = static_cast<int>(n);
    return true;
  }
  if (value->is_number_integer()) {
    auto n = value->get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) return Reject(name, *value, "a 32-bit integer");
    out = static_cast<int>(n);
    return true;
  }
  // Numbers with a fraction or exponent end here, so 2.0 is refused although its value is whole.
  return Reject(name, *value, "an integer");
}

bool JsonObjectReader::Read(std::string_view name, std::optional<float>& out) {
  if (!_ok) return false;
  const nlohmann::json* value = Find(name);
  if (value == nullptr) return true;
  if (!value->is_number()) return Reject(name, *value, "a number");
  double n = value->get<double>();
  // Up to half a unit in the last place above FLT_MAX still rounds to FLT_MAX: the shortest text of FLT_MAX
  // itself (3.4028235e+38) reads back as a double just above it.
  static const double FloatLimit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  // The comparison is strict because a value exactly at the limit would round to infinity.
  if (!(std::fabs(n) < FloatLimit)) return Reject(name, *value, "a number in the float range");
  out = static_cast<float>(n);
  return true;
}

bool JsonObjectReader::Read(std::string_view name, std::optional<bool>& out) {
  if (!_ok) return false;
  const nlohmann::json* value = Find(name);
  if (value == nullptr) return true;
  if (!value->is_boolean()) return Reject(name, *value, "true or false");
  out = value->get<bool>();
  return true;
}

bool JsonObjectReader::Read(std::string_view name, std::optional<std::string>& out) {
  if (!_ok) return false;
  const nlohmann::json* value = Find(name);
  if (value == nullptr) return true;
  if (!value->is_string()) return Reject(name, *value, "a string");
  out = value->get<std::string>();
  return true;
}

}  // namespace skyrend
