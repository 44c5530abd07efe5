#pragma once
// Builds one flat JSON object member by member, in the order the members are added; compact text.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace skyrend {

class JsonObjectWriter {
 public:
  JsonObjectWriter();
  ~JsonObjectWriter();
  JsonObjectWriter(const JsonObjectWriter&) = delete;
  JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;

  void Add(std::string_view name, int value);
  // Written with the fewest digits that read back as the same float (0.1f is 0.1, not 0.100000001490116).
  // JSON has no NaN or infinity: those are written as null.
  void Add(std::string_view name, float value);
  void Add(std::string_view name, bool value);
  // Bytes that are not valid UTF-8 are replaced by U+FFFD rather than failing the whole object.
  void Add(std::string_view name, const std::string& value);

  std::string Text() const;

 private:
  std::unique_ptr<nlohmann::ordered_json> _object;
};

}  // namespace skyrend
