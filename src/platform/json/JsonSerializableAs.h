#pragma once
// Gives a model the IJsonSerializable operations from its own JsonFields list:
//
//   class SellTaskModel : public JsonSerializableAs<SellTaskModel, ILevelTaskModel> { ... JsonFields ... };
//
// where the interface (here ILevelTaskModel) derives from IJsonSerializable. A model derived from another
// model names itself again, so that its own, longer JsonFields list is the one used:
//
//   class TimedSellModel : public JsonSerializableAs<TimedSellModel, SellTaskModel> { ... };
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/IJsonSerializable.h"
#include "platform/json/JsonSerialization.h"

namespace skyrend {

template <class Derived, class Base>
class JsonSerializableAs : public Base {
  static_assert(std::is_base_of_v<IJsonSerializable, Base>, "the base must derive from IJsonSerializable");

 public:
  using Base::Base;

  std::string WriteJson() const override { return ToJson(static_cast<const Derived&>(*this)); }
  bool ReadJson(std::string_view text, std::string_view context) override {
    return FromJsonOverwrite(text, static_cast<Derived&>(*this), context);
  }
};

}  // namespace skyrend
