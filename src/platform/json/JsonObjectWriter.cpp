#include "platform/json/JsonObjectWriter.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/NumberChars.h"

namespace skyrend {

JsonObjectWriter::JsonObjectWriter()
    : _object(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}

JsonObjectWriter::~JsonObjectWriter() = default;

void JsonObjectWriter::Add(std::string_view name, int value) {
  (*_object)[std::string(name)] = value;
}

void JsonObjectWriter::Add(std::string_view name, float value) {
  // The shortest text of the float, read back as a double, is the double that prints as that same text.
  // fmt and from_chars ignore the C locale, which may want a decimal comma.
  std::string shortest = fmt::format("{}", value);
  double asDouble = static_cast<double>(value);  // NaN and infinities have no shortest text to parse
  NumberFromChars(shortest.data(), shortest.data() + shortest.size(), asDouble);
  (*_object)[std::string(name)] = asDouble;
}

void JsonObjectWriter::Add(std::string_view name, bool value) {
  (*_object)[std::string(name)] = value;
}

void JsonObjectWriter::Add(std::string_view name, const std::string& value) {
  (*_object)[std::string(name)] = value;
}

std::string JsonObjectWriter::Text() const {
  return _object->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace skyrend
