#pragma once
// One persisted member of a model: its name in the JSON object and the member it maps to.
//
// A model lists its persisted members once, as a tuple named JsonFields:
//
//   struct SellModel {
//     int _selledBoxesCount = 0;
//     static constexpr auto JsonFields = std::make_tuple(JsonField("_selledBoxesCount",
//     &SellModel::_selledBoxesCount));
//   };
//
// and a model that persists nothing says so with `static constexpr auto JsonFields = std::make_tuple();`.
// A count that cannot be negative says so, `JsonField("_killed", &M::_killed).AtLeast(0)`: a saved value
// below it is read as the minimum, with one warning naming the member. A derived model can extend its base's
// list with std::tuple_cat(Base::JsonFields, std::make_tuple(...)).
#include <climits>
#include <concepts>
#include <string>
#include <string_view>

namespace skyrend {

template <class M>
concept JsonFieldType =
    std::same_as<M, int> || std::same_as<M, float> || std::same_as<M, bool> || std::same_as<M, std::string>;

template <class Owner, class Member>
struct JsonField {
  static_assert(JsonFieldType<Member>, "a persisted member is an int, float, bool or std::string");
  using OwnerType = Owner;
  using MemberType = Member;

  constexpr JsonField(std::string_view fieldName, Member Owner::*fieldMember)
      : name(fieldName), member(fieldMember) {}

  constexpr JsonField AtLeast(int lowest) const {
    static_assert(std::same_as<Member, int>, "only an int member has a minimum");
    JsonField field = *this;
    field.minimum = lowest;
    return field;
  }

  std::string_view name;
  Member Owner::*member;
  int minimum = INT_MIN;
};

}  // namespace skyrend
