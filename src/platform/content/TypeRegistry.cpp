/*
 * Stores the registered types and enums and answers lookups by name or C++ type. The registration
 * templates call Add and then fill in the returned entry's function pointers, fields and checks.
 * Lookups give null for an unknown key, while conflicting registrations throw.
 */
#include "platform/content/TypeRegistry.h"

#include "platform/Errors.h"

namespace skyrend {

TypeInfo& TypeRegistry::Add(std::string name, TypeCategory category, std::type_index type) {
  // All the refusals come before the first change, so a rejected type leaves the registry as it
  // was.
  if (name.empty()) throw ArgumentError("name", "a content type needs a name");
  if (_byName.count(name))
    throw InvalidOperationError(std::string("content type '") + name + "' is registered twice");
  if (_byType.count(type))
    throw InvalidOperationError(std::string("a C++ type is registered twice (as '") + name + "')");
  // Entries are allocated one by one, so the pointers in both maps stay valid when the vector
  // grows.
  _types.push_back(std::make_unique<TypeInfo>(name, category, type));
  TypeInfo* info = _types.back().get();
  _byName.emplace(std::move(name), info);
  _byType.emplace(type, info);
  return *info;
}

void TypeRegistry::RefuseUnnamedBase(std::string_view name, const Component& probe) const {
  // Sees just the types registered so far, so a base must be registered before its subclass to be
  // caught; a base without fields passes.
  for (const auto& t : _types)
    if (t->_isA && !t->_fields.empty() && t->_isA(probe))
      throw InvalidOperationError(std::string("component '") + std::string(name) + "' derives from '" +
                                  t->Name() + "': register it with its base (AddComponent<" +
                                  std::string(name) + ", " + t->Name() + ">)");
}

void TypeRegistry::AddEnumInfo(std::type_index type, std::unique_ptr<EnumInfo> info) {
  if (_enums.count(type))
    throw InvalidOperationError(std::string("enum '") + info->Name() + "' is registered twice");
  _enums.emplace(type, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = _enums.find(type);
  return it == _enums.end() ? nullptr : it->second.get();
}

nlohmann::json TypeRegistry::Defaults(std::string_view typeName) const {
  const TypeInfo* info = Find(typeName);
  if (!info)
    throw ArgumentError("typeName", std::string("unknown content type '") + std::string(typeName) + "'");
  nlohmann::json out = nlohmann::json::object();
  auto write = [&](const void* owner) {
    for (auto& f : info->Fields()) out[f->Name()] = f->Write(owner, *this);
  };
  // Fields are written from a temporary default-constructed instance. A record has no maker, so it
  // falls through and yields an empty object.
  if (info->Category() == TypeCategory::Component) {
    auto c = info->MakeDetached();
    write(info->OwnerOf(*c));
  } else if (info->Category() == TypeCategory::Asset) {
    auto a = info->MakeAsset();
    write(info->OwnerOf(*a));
  }
  return out;
}

}  // namespace skyrend
