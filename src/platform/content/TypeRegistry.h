#pragma once
// The types content can name, their authored fields and checks, the enums' value names and the layer names.
// Each folder registers its own types with an explicit call (RegisterContentTypes, RegisterMonsterTypes...),
// so nothing depends on static initialisation; a program (or a test) builds one registry and shares it.
//
//   TypeRegistry types;
//   types.AddComponent<Monster>("Monster");      // calls Monster::Describe(TypeBuilder<Monster>&) if
//   declared types.AddAsset<MonsterInformation>("MonsterInformation");
//   types.AddRecord<RadarLevel>("RadarLevel").Field("cost", &RadarLevel::cost);
//   types.AddEnum<DamageSource>("DamageSource", {{"Player", DamageSource::Player}, {"Other",
//   DamageSource::Other}});
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/EnumInfo.h"
#include "platform/content/LayerTable.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  template <class T>
  TypeBuilder<T> AddComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Add(std::move(name), TypeCategory::Component, typeid(T));
    info._addTo = +[](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
    info._makeDetached = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info._ownerOf = +[](Object* o) -> void* { return static_cast<T*>(o); };
    return DescribeType<T>(info);
  }

  template <class T>
  TypeBuilder<T> AddAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Add(std::move(name), TypeCategory::Asset, typeid(T));
    info._makeAsset = +[]() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    info._ownerOf = +[](Object* o) -> void* { return static_cast<T*>(o); };
    return DescribeType<T>(info);
  }

  template <class T>
  TypeBuilder<T> AddRecord(std::string name) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
    TypeInfo& info = Add(std::move(name), TypeCategory::Record, typeid(T));
    return DescribeType<T>(info);
  }

  template <class E>
  void AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    auto info = std::make_unique<EnumInfo>(std::move(name));
    for (auto& [n, v] : values) info->Add(n, static_cast<long long>(v));
    AddEnumInfo(typeid(E), std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  const EnumInfo* FindEnum(std::type_index type) const;
  // Types in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return _types; }

  LayerTable& Layers() { return _layers; }
  const LayerTable& Layers() const { return _layers; }

  // The authored fields of a fresh component or asset of the type: what content gets where it authors
  // nothing.
  nlohmann::json Defaults(std::string_view typeName) const;

 private:
  TypeInfo& Add(std::string name, TypeCategory category, std::type_index type);
  void AddEnumInfo(std::type_index type, std::unique_ptr<EnumInfo> info);

  template <class T>
  TypeBuilder<T> DescribeType(TypeInfo& info) {
    TypeBuilder<T> builder(info);
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) T::Describe(builder);
    return builder;
  }

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::map<std::string, TypeInfo*, std::less<>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
  std::map<std::type_index, std::unique_ptr<EnumInfo>> _enums;
  LayerTable _layers;
};

}  // namespace skyrend
