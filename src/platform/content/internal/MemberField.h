/*
 * Joins a pointer to a data member with the codec of that member's type, so that code holding only
 * a FieldInfo and an untyped owner pointer can read, copy and write the member.
 */
#pragma once
// A field that is a data member of its owner type, read and written through the member's codec.
#include <nlohmann/json.hpp>

#include "platform/content/FieldInfo.h"
#include "platform/content/internal/FieldCodec.h"

namespace skyrend {

template <class Owner, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, V Owner::*member) : FieldInfo(std::move(name)), _member(member) {}

  std::string Label(const TypeRegistry& types) const override { return FieldCodec<V>::Label(types); }
  bool HasLocalRefs(const TypeRegistry& types) const override { return FieldCodec<V>::HasLocalRefs(types); }
  void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const override {
    // The cast from void* is unchecked: the pointer must have come from an Owner*, since one taken
    // from another type would address the wrong memory.
    FieldCodec<V>::Read(static_cast<Owner*>(owner)->*_member, value, ctx);
  }
  void Copy(const void* from, void* to) const override {
    static_cast<Owner*>(to)->*_member = static_cast<const Owner*>(from)->*_member;
  }
  nlohmann::json Write(const void* owner, const TypeRegistry& types) const override {
    return FieldCodec<V>::Write(static_cast<const Owner*>(owner)->*_member, types);
  }

 private:
  V Owner::*_member;
};

}  // namespace skyrend
