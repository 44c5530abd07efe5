#pragma once
// Passed to a type's own checks: they report problems by field path ("_healthValues", "_levels[0]").
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend {

class Component;
class FieldInfo;
class ReadContext;

// What a component's checks see besides its own values: the other components on its object and the fields
// content gave a value, in this file or in the template the object was placed from.
struct CheckSubject {
  std::vector<const Component*> siblings;
  std::vector<const FieldInfo*> authored;
};

class CheckContext {
 public:
  // `fieldsSegment`: components and assets keep their fields under "fields"; records hold them directly.
  CheckContext(ReadContext& read, bool fieldsSegment, const CheckSubject* subject = nullptr)
      : _read(read), _fieldsSegment(fieldsSegment), _subject(subject) {}

  void Problem(std::string_view field, std::string message);
  bool Validating() const;
  const std::string& File() const;
  // Claims `key` in `space` (ids that must be unique across files); returns the file that claimed it first,
  // or empty when this file is the first.
  std::string Claim(std::string_view space, std::string_view key);

  // Components: the other components authored on the same object (a placed template's included), as read;
  // their references to objects of the file are not resolved yet. Empty for assets and records.
  std::span<const Component* const> Siblings() const;
  template <class T>
  const T* Sibling() const {
    for (const Component* c : Siblings())
      if (auto* t = dynamic_cast<const T*>(c)) return t;
    return nullptr;
  }
  // Whether content gave the field a value, here or in the template the object was placed from. A reference
  // to an object of the file is only resolved when the object is built, so this is how a check tells an
  // authored reference from a missing one. False for assets and records.
  bool Authored(std::string_view field) const;

 private:
  ReadContext& _read;
  bool _fieldsSegment;
  const CheckSubject* _subject;
};

}  // namespace skyrend
