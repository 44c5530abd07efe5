/*
 * Turns a type's own checks into problems at full JSON paths by adding the field name to the
 * reader's current path. File name, validation mode and claims come from the ReadContext, while
 * siblings and authored fields come from the optional CheckSubject.
 */
#include "platform/content/CheckContext.h"

#include "platform/content/FieldInfo.h"
#include "platform/content/internal/ExternalRefs.h"
#include "platform/content/internal/ReadContext.h"

namespace skyrend {

void CheckContext::Problem(std::string_view field, std::string message) {
  std::string suffix = _fieldsSegment ? "fields" : "";
  if (!field.empty()) {
    // An index joins without a dot: "_levels" gives "fields._levels", but "[0]" gives "fields[0]".
    if (!suffix.empty() && field.front() != '[') suffix += '.';
    suffix += field;
  }
  _read.ProblemAt(_read.Path().ToString(suffix), std::move(message));
}

bool CheckContext::Validating() const {
  return _read.Validating();
}

const std::string& CheckContext::File() const {
  return _read.File();
}

std::string CheckContext::Claim(std::string_view space, std::string_view key) {
  // Without an external reference table nothing is recorded, and the empty result reads as if this
  // file were first.
  if (!_read.External()) return {};
  return _read.External()->Claim(space, key, _read.File());
}

std::span<const Component* const> CheckContext::Siblings() const {
  if (!_subject) return {};
  return _subject->siblings;
}

bool CheckContext::Authored(std::string_view field) const {
  if (!_subject) return false;
  for (const FieldInfo* f : _subject->authored)
    if (f->Name() == field) return true;
  return false;
}

}  // namespace skyrend
