#pragma once
// Passed to a type's own checks: they report problems by field path ("_healthValues", "_levels[0]").
#include <string>
#include <string_view>

namespace skyrend {

class ReadContext;

class CheckContext {
 public:
  // `fieldsSegment`: components and assets keep their fields under "fields"; records hold them directly.
  CheckContext(ReadContext& read, bool fieldsSegment) : _read(read), _fieldsSegment(fieldsSegment) {}

  void Problem(std::string_view field, std::string message);
  bool Validating() const;
  const std::string& File() const;
  // Claims `key` in `space` (ids that must be unique across files); returns the file that claimed it first,
  // or empty when this file is the first.
  std::string Claim(std::string_view space, std::string_view key);

 private:
  ReadContext& _read;
  bool _fieldsSegment;
};

}  // namespace skyrend
