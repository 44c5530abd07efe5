#include "platform/json/JsonObjectWriter.h"

#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace skyrend {

JsonObjectWriter::JsonObjectWriter()
    : _object(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}

JsonObjectWriter::~JsonObjectWriter() = default;

void JsonObjectWriter::Add(std::string_view name, int value) {
  (*_object)[std::string(name)] = value;
}

void JsonObjectWriter::Add(std::string_view name, float value) {
  // The shortest text of the float, read back as a double, is the double that prints as that same text.
  std::string shortest = fmt::format("{}", value);
  (*_object)[std::string(name)] = std::strtod(shortest.c_str(), nullptr);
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
