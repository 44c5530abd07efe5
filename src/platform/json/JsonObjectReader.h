#pragma once
// Reads members of one flat JSON object by name, checking each value's type.
//
// The first problem (text that is not a JSON object, or a member of the wrong type) is logged once as a
// warning that starts with the context, and every later call answers false, so a caller that stages the
// values and stores them only when all reads succeeded never writes half an object.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace skyrend {

class JsonObjectReader {
 public:
  JsonObjectReader(std::string_view text, std::string_view context);
  ~JsonObjectReader();
  JsonObjectReader(const JsonObjectReader&) = delete;
  JsonObjectReader& operator=(const JsonObjectReader&) = delete;

  bool Ok() const { return _ok; }

  // An absent member leaves `out` empty and answers true; a present one of the right type fills it.
  bool Read(std::string_view name, std::optional<int>& out);
  // Integers are accepted too; a number beyond the float range is not.
  bool Read(std::string_view name, std::optional<float>& out);
  bool Read(std::string_view name, std::optional<bool>& out);
  bool Read(std::string_view name, std::optional<std::string>& out);

 private:
  const nlohmann::json* Find(std::string_view name) const;
  bool Reject(std::string_view name, const nlohmann::json& value, const char* expected);

  std::string _context;
  std::unique_ptr<nlohmann::json> _root;
  bool _ok = false;
};

}  // namespace skyrend
