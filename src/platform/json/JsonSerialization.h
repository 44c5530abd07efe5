#pragma once
// The JSON form of a model's persisted members (see JsonField.h for how a model declares them).
//
//   ToJson(model)                              -> {"_selledBoxesCount":2}    ({} when nothing is persisted)
//   FromJsonOverwrite(text, model, "context")  -> overwrites the declared members present in `text`
//
// Reading ignores members the model does not declare and leaves undeclared and absent members alone. Text
// that is not a JSON object, or a declared member of the wrong type, leaves the model exactly as it was and
// logs one warning that starts with `context`; so does a member below its declared minimum, which is read
// as that minimum.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/json/JsonField.h"
#include "platform/json/JsonObjectReader.h"
#include "platform/json/JsonObjectWriter.h"

namespace skyrend {

template <class T>
concept JsonSerializable = requires {
  std::tuple_size<std::remove_cvref_t<decltype(T::JsonFields)>>::value;
};

namespace json_detail {

template <class Tuple>
constexpr bool NamesAreUnique(const Tuple& fields) {
  return std::apply(
      [](const auto&... field) {
        std::string_view names[] = {field.name..., std::string_view()};
        for (std::size_t i = 0; i < sizeof...(field); ++i)
          for (std::size_t j = i + 1; j < sizeof...(field); ++j)
            if (names[i] == names[j]) return false;
        return true;
      },
      fields);
}

template <class T>
constexpr void CheckFields() {
  static_assert(
      JsonSerializable<T>,
      "declare the persisted members: static constexpr auto JsonFields = std::make_tuple(JsonField(...)); "
      "use std::make_tuple() when there are none");
  if constexpr (JsonSerializable<T>) {
    static_assert(NamesAreUnique(T::JsonFields), "two persisted members share a JSON name");
    std::apply(
        [](const auto&... field) {
          static_assert(
              (std::is_base_of_v<typename std::remove_cvref_t<decltype(field)>::OwnerType, T> && ...),
              "a JsonField names a member of a class this model does not derive from");
        },
        T::JsonFields);
  }
}

template <class Field, class Member>
void KeepAtLeast(const Field& field, std::optional<Member>& slot, std::string_view context) {
  if constexpr (std::is_same_v<Member, int>) {
    if (!slot || *slot >= field.minimum) return;
    Log::Warning("{}: \"{}\" holds {}, below {}; reading {}", context, field.name, *slot, field.minimum,
                 field.minimum);
    slot = field.minimum;
  }
}

}  // namespace json_detail

template <class T>
std::string ToJson(const T& model) {
  json_detail::CheckFields<T>();
  JsonObjectWriter writer;
  std::apply([&](const auto&... field) { (writer.Add(field.name, model.*field.member), ...); },
             T::JsonFields);
  return writer.Text();
}

// Returns true when the text was applied (also when it names none of the model's members).
template <class T>
bool FromJsonOverwrite(std::string_view text, T& model, std::string_view context) {
  json_detail::CheckFields<T>();
  JsonObjectReader reader(text, context);
  if (!reader.Ok()) return false;
  return std::apply(
      [&](const auto&... field) {
        // Every value is read into a staging slot first, so a bad member halfway through changes nothing.
        std::tuple<std::optional<typename std::remove_cvref_t<decltype(field)>::MemberType>...> staged;
        bool ok = std::apply([&](auto&... slot) { return (reader.Read(field.name, slot) && ...); }, staged);
        if (!ok) return false;
        std::apply([&](auto&... slot) { (json_detail::KeepAtLeast(field, slot, context), ...); }, staged);
        std::apply(
            [&](auto&... slot) { ((slot ? void(model.*field.member = std::move(*slot)) : void()), ...); },
            staged);
        return true;
      },
      T::JsonFields);
}

}  // namespace skyrend
