/*
 * Holds a type's fields in the order they were added and runs its checks in that order too.
 */
#include "platform/content/TypeInfo.h"

#include <typeinfo>

#include "platform/Errors.h"
#include "platform/content/CheckContext.h"
#include "platform/scene/Object.h"

namespace skyrend {

bool TypeInfo::IsTypeOf(const Object& object) const {
  return std::type_index(typeid(object)) == _type;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (auto& f : _fields)
    if (f->Name() == name) return f.get();
  return nullptr;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
  // A subclass's inherited fields are added before its own, so redeclaring a base field also
  // throws here.
  if (FindField(field->Name()))
    throw InvalidOperationError(std::string("type '") + _name + "' declares the field '" + field->Name() +
                                "' twice");
  _fields.push_back(std::move(field));
}

void TypeInfo::RunChecks(const void* owner, CheckContext& ctx) const {
  // The owner must be the address of the registered type, as OwnerOf gives it, because the checks
  // cast the untyped pointer straight back.
  for (auto& check : _checks) check(owner, ctx);
}

void TypeInfo::RunPlacedChecks(const void* owner, CheckContext& ctx) const {
  for (auto& check : _placedChecks) check(owner, ctx);
}

}  // namespace skyrend
