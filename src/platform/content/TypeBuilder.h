#pragma once
// Declares a registered type's authored fields and checks, once, next to the type:
//
//   void Monster::Describe(TypeBuilder<Monster>& type) {
//     type.Field("_maxHP", &Monster::_maxHP)
//         .Field("_information", &Monster::_information)
//         .Check([](const Monster& m, CheckContext& c) {
//           if (m._maxHP <= 0) c.Problem("_maxHP", "must be above 0");
//         });
//   }
//
// A field's default is the member's initialiser: the loader makes each instance with the type's default
// constructor and only overwrites what the content authors. Members of base classes can be listed too.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/content/CheckContext.h"
#include "platform/content/TypeInfo.h"
#include "platform/content/internal/MemberField.h"

namespace skyrend {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  template <class B, class V>
  TypeBuilder& Field(std::string name, V B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the type or one of its bases");
    V T::*own = member;
    _info.AddField(std::make_unique<MemberField<T, V>>(std::move(name), own));
    return *this;
  }

  // Runs after the fields were read (references to objects of the same file are not resolved yet); reports
  // problems that would make the type fail at run time.
  TypeBuilder& Check(std::function<void(const T&, CheckContext&)> check) {
    _info.AddCheck([check = std::move(check)](const void* owner, CheckContext& c) {
      check(*static_cast<const T*>(owner), c);
    });
    return *this;
  }

  // Components: like Check, but run on the values the object has where a scene places it: on components
  // authored in a scene and, for every template a scene places, on the template's components with that
  // placement's overrides. Not run on a template alone, whose placements may still give the value (a
  // patrol's waypoints are the level's). A problem of a placement without an override is reported where
  // the override would go ("overrides.EnemyAI.fields._waypoints").
  TypeBuilder& PlacedCheck(std::function<void(const T&, CheckContext&)> check) {
    _info.AddPlacedCheck([check = std::move(check)](const void* owner, CheckContext& c) {
      check(*static_cast<const T*>(owner), c);
    });
    return *this;
  }

  TypeInfo& Info() { return _info; }

 private:
  TypeInfo& _info;
};

}  // namespace skyrend
