#pragma once
// The types content can name, their authored fields and checks, the enums' value names and the layer names.
// Each folder registers its own types with an explicit call, so nothing depends on static initialisation;
// RegisterAllTypes (src/app) is the one list of them. A program (or a test) builds one registry and shares
// it.
//
//   TypeRegistry types;
//   types.AddComponent<Monster>();              // named by SKYREND_COMPONENT_NAME; runs Monster::Describe
//   types.AddComponent<Walker, Monster>();      // Monster's fields, then Walker's own
//   types.AddAsset<MonsterInformation>("MonsterInformation");
//   types.AddRecord<RadarLevel>("RadarLevel").Field("cost", &RadarLevel::cost);
//   types.AddEnum<DamageSource>("DamageSource", {{"Player", DamageSource::Player}});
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
#include "platform/content/internal/BaseField.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers a component under the name its class declares (SKYREND_COMPONENT_NAME). With a Base, the
  // base's authored fields and checks come first (the base's own registration when it has one, else its
  // Describe), then the type's own: a base field is declared in one place only.
  template <class T, class Base = void>
  TypeBuilder<T> AddComponent() {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    static_assert(std::is_same_v<typename T::NamedType, T>,
                  "the component class must name itself with SKYREND_COMPONENT_NAME");
    if constexpr (std::is_void_v<Base>) {
      const T probe;
      RefuseUnnamedBase(T::StaticTypeName, probe);
    }
    TypeInfo& info = Add(T::StaticTypeName, TypeCategory::Component, typeid(T));
    info._addTo = +[](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
    info._isA = +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info._makeDetached = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info._ownerOf = +[](Object* o) -> void* { return static_cast<T*>(o); };
    return DescribeType<T, Base>(info);
  }

  template <class T, class Base = void>
  TypeBuilder<T> AddAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Add(std::move(name), TypeCategory::Asset, typeid(T));
    info._makeAsset = +[]() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    info._ownerOf = +[](Object* o) -> void* { return static_cast<T*>(o); };
    return DescribeType<T, Base>(info);
  }

  template <class T, class Base = void>
  TypeBuilder<T> AddRecord(std::string name) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
    TypeInfo& info = Add(std::move(name), TypeCategory::Record, typeid(T));
    return DescribeType<T, Base>(info);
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
  // A component derived from a registered component with fields must name it as its base, or it would
  // author none of the base's fields.
  void RefuseUnnamedBase(std::string_view name, const Component& probe) const;
  void AddEnumInfo(std::type_index type, std::unique_ptr<EnumInfo> info);

  template <class T>
  static constexpr bool DescribesItself = requires(TypeBuilder<T>& b) {
    T::Describe(b);
  };
  // A Describe found on T that cannot take T's builder is a base's: T would register none of its fields.
  template <class T>
  static constexpr bool InheritsDescribe = !DescribesItself<T> && requires {
    &T::Describe;
  };

  // Runs T's whole description (its base's first) into `info`.
  template <class T, class Base>
  static void DescribeInto(TypeRegistry& types, TypeInfo& info) {
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base class of T");
      types.InheritFields<T, Base>(info);
    } else {
      static_assert(!InheritsDescribe<T>,
                    "the type has no Describe of its own, only its base's: register it with that base "
                    "(AddComponent<T, Base>) so the base's fields are its fields");
    }
    if constexpr (DescribesItself<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
  }

  template <class T, class Base>
  TypeBuilder<T> DescribeType(TypeInfo& info) {
    DescribeInto<T, Base>(*this, info);
    _describers[std::type_index(typeid(T))] = &DescribeInto<T, Base>;
    return TypeBuilder<T>(info);
  }

  // The base's fields and checks, each reading its part of a T.
  template <class T, class Base>
  void InheritFields(TypeInfo& info) {
    TypeInfo base(info.Name(), info.Category(), typeid(Base));
    auto known = _describers.find(std::type_index(typeid(Base)));
    if (known != _describers.end()) {
      known->second(*this, base);
    } else {
      static_assert(DescribesItself<Base>, "the base declares no fields (no Describe of its own)");
      TypeBuilder<Base> builder(base);
      Base::Describe(builder);
    }
    const BaseField::ToBase toBase =
        +[](void* owner) -> void* { return static_cast<Base*>(static_cast<T*>(owner)); };
    for (auto& field : base.TakeFields())
      info.AddField(std::make_unique<BaseField>(std::move(field), toBase));
    for (auto& check : base.TakeChecks())
      info.AddCheck([check = std::move(check), toBase](const void* owner, CheckContext& c) {
        check(toBase(const_cast<void*>(owner)), c);
      });
    for (auto& check : base.TakePlacedChecks())
      info.AddPlacedCheck([check = std::move(check), toBase](const void* owner, CheckContext& c) {
        check(toBase(const_cast<void*>(owner)), c);
      });
  }

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::map<std::string, TypeInfo*, std::less<>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
  std::map<std::type_index, std::unique_ptr<EnumInfo>> _enums;
  std::map<std::type_index, void (*)(TypeRegistry&, TypeInfo&)> _describers;
  LayerTable _layers;
};

}  // namespace skyrend
