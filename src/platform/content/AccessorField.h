#pragma once
// An authored field that is not a plain data member of its owner: a member of a member (a rigidbody's mass
// lives in its body description), a value stored in another form (a mask authored as a list of names), or a
// value that builds something once when it is read (a primitive mesh that every copy of a template shares).
//
//   // Through a projection onto the stored value; the lambda must take `auto&` (const and not):
//   AccessorField(type, "mass", [](auto& r) -> auto& { return r._desc.mass; });
//   // Through a getter and a setter; the setter may return what is wrong with the value ("" when nothing):
//   AccessorField(type, "speed", [](const Agent& a) { return a.Speed(); },
//                 [](Agent& a, float v) -> std::string { return v < 0 ? "must be at least 0" :
//                 (a.SetSpeed(v), ""); });
//   // Plus how to copy the field from a compiled prototype, when that is more than get-then-set:
//   AccessorField(type, "mesh", get, set, [](const Filter& from, Filter& to) { to._mesh = from._mesh; });
//
// Getters run on components that belong to no object (prototypes, defaults): they read members only.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/content/FieldInfo.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/internal/FieldCodec.h"

namespace skyrend {

template <class Owner, class V>
class AccessorFieldInfo final : public FieldInfo {
 public:
  using Getter = std::function<V(const Owner&)>;
  // Returns what is wrong with the value, or an empty text; it leaves the owner alone when something is.
  using Setter = std::function<std::string(Owner&, const V&)>;
  using Copier = std::function<void(const Owner& from, Owner& to)>;

  AccessorFieldInfo(std::string name, Getter get, Setter set, Copier copy)
      : FieldInfo(std::move(name)), _get(std::move(get)), _set(std::move(set)), _copy(std::move(copy)) {}

  std::string Label(const TypeRegistry& types) const override { return FieldCodec<V>::Label(types); }
  bool HasLocalRefs(const TypeRegistry& types) const override { return FieldCodec<V>::HasLocalRefs(types); }
  void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const override {
    Owner& o = *static_cast<Owner*>(owner);
    V v = _get(o);
    const int before = ctx.Problems().Count();
    FieldCodec<V>::Read(v, value, ctx);
    if (ctx.Problems().Count() != before) return;
    std::string wrong = _set(o, v);
    if (!wrong.empty()) ctx.Problem(std::move(wrong));
  }
  void Copy(const void* from, void* to) const override {
    const Owner& f = *static_cast<const Owner*>(from);
    Owner& t = *static_cast<Owner*>(to);
    if (_copy)
      _copy(f, t);
    else
      _set(t, _get(f));
  }
  nlohmann::json Write(const void* owner, const TypeRegistry& types) const override {
    return FieldCodec<V>::Write(_get(*static_cast<const Owner*>(owner)), types);
  }

 private:
  Getter _get;
  Setter _set;
  Copier _copy;
};

namespace content_detail {
template <class Owner, class V, class Set>
std::function<std::string(Owner&, const V&)> WrapSetter(Set set) {
  return [set = std::move(set)](Owner& o, const V& v) -> std::string {
    if constexpr (std::is_void_v<std::invoke_result_t<Set&, Owner&, const V&>>) {
      set(o, v);
      return {};
    } else {
      return std::string(set(o, v));
    }
  };
}
}  // namespace content_detail

// Through a getter and a setter (and optionally a copier), as above.
template <class T, class Get, class Set, class Copy = std::nullptr_t>
TypeBuilder<T>& AccessorField(TypeBuilder<T>& type, std::string name, Get get, Set set, Copy copy = nullptr) {
  using V = std::decay_t<std::invoke_result_t<Get&, const T&>>;
  type.Info().AddField(std::make_unique<AccessorFieldInfo<T, V>>(
      std::move(name), std::function<V(const T&)>(std::move(get)),
      content_detail::WrapSetter<T, V>(std::move(set)), std::function<void(const T&, T&)>(std::move(copy))));
  return type;
}

// Through a projection onto the stored value.
template <class T, class Project>
TypeBuilder<T>& AccessorField(TypeBuilder<T>& type, std::string name, Project project) {
  using V = std::decay_t<std::invoke_result_t<Project&, T&>>;
  static_assert(std::is_lvalue_reference_v<std::invoke_result_t<Project&, T&>>,
                "the projection must return a reference to the stored value");
  return AccessorField(
      type, std::move(name), [project](const T& o) -> V { return project(o); },
      [project](T& o, const V& v) { project(o) = v; });
}

}  // namespace skyrend
