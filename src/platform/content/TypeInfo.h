#pragma once
// A type that content can name: a component, a data asset or a record (a plain value inside a field, such as
// one upgrade step). It knows how to make an instance and lists the authored fields and the type's own
// checks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/FieldInfo.h"
#include "platform/scene/Component.h"

namespace skyrend {

class CheckContext;
class Object;
class SceneObject;

enum class TypeCategory { Component, Asset, Record };

class TypeInfo {
 public:
  using Check = std::function<void(const void* owner, CheckContext&)>;

  TypeInfo(std::string name, TypeCategory category, std::type_index type)
      : _name(std::move(name)), _category(category), _type(type) {}
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  const std::string& Name() const { return _name; }
  TypeCategory Category() const { return _category; }
  std::type_index Type() const { return _type; }
  // True when `object` is exactly of this type (not a subclass).
  bool IsTypeOf(const Object& object) const;

  const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return _fields; }
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<Check>& Checks() const { return _checks; }
  void RunChecks(const void* owner, CheckContext& ctx) const;
  // Components: checks of the values an object has where a scene finally places it (see TypeBuilder).
  const std::vector<Check>& PlacedChecks() const { return _placedChecks; }
  void RunPlacedChecks(const void* owner, CheckContext& ctx) const;

  // Components: attach one to an object (hooks run as AddComponent says), or make one that belongs to no
  // object (the prototypes of compiled content).
  Component* AddTo(SceneObject& object) const { return _addTo(object); }
  std::unique_ptr<Component> MakeDetached() const { return _makeDetached(); }
  // Data assets.
  std::unique_ptr<DataAsset> MakeAsset() const { return _makeAsset(); }
  // The instance as its registered type, for the fields.
  void* OwnerOf(Object& object) const { return _ownerOf(&object); }
  const void* OwnerOf(const Object& object) const { return _ownerOf(const_cast<Object*>(&object)); }

  void AddField(std::unique_ptr<FieldInfo> field);
  void AddCheck(Check check) { _checks.push_back(std::move(check)); }
  void AddPlacedCheck(Check check) { _placedChecks.push_back(std::move(check)); }
  // Hands the fields and checks over (a subclass's registration takes its base's this way).
  std::vector<std::unique_ptr<FieldInfo>> TakeFields() { return std::move(_fields); }
  std::vector<Check> TakeChecks() { return std::move(_checks); }
  std::vector<Check> TakePlacedChecks() { return std::move(_placedChecks); }

 private:
  friend class TypeRegistry;
  std::string _name;
  TypeCategory _category;
  std::type_index _type;
  std::vector<std::unique_ptr<FieldInfo>> _fields;
  std::vector<Check> _checks;
  std::vector<Check> _placedChecks;
  Component* (*_addTo)(SceneObject&) = nullptr;
  std::unique_ptr<Component> (*_makeDetached)() = nullptr;
  std::unique_ptr<DataAsset> (*_makeAsset)() = nullptr;
  void* (*_ownerOf)(Object*) = nullptr;
  bool (*_isA)(const Component&) = nullptr;
};

}  // namespace skyrend
