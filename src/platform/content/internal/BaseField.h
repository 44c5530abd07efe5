#pragma once
// A base class's authored field as a field of a subclass: the owner it is given is the subclass, the field
// it wraps reads the base part of it.
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/content/FieldInfo.h"

namespace skyrend {

class BaseField final : public FieldInfo {
 public:
  using ToBase = void* (*)(void* owner);

  BaseField(std::unique_ptr<FieldInfo> field, ToBase toBase)
      : FieldInfo(field->Name()), _field(std::move(field)), _toBase(toBase) {}

  std::string Label(const TypeRegistry& types) const override { return _field->Label(types); }
  bool HasLocalRefs(const TypeRegistry& types) const override { return _field->HasLocalRefs(types); }
  void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const override {
    _field->Read(_toBase(owner), value, ctx);
  }
  void Copy(const void* from, void* to) const override {
    _field->Copy(_toBase(const_cast<void*>(from)), _toBase(to));
  }
  nlohmann::json Write(const void* owner, const TypeRegistry& types) const override {
    return _field->Write(_toBase(const_cast<void*>(owner)), types);
  }

 private:
  std::unique_ptr<FieldInfo> _field;
  ToBase _toBase;
};

}  // namespace skyrend
