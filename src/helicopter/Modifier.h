#pragma once
// One upgrade step: its price, the total bonus it gives while it is the current step (not an increment over
// the step before), the experience it contributes and how it shows on the helicopter.
#include "platform/content/TypeBuilder.h"

namespace skyrend {

template <class T, class U>
class Modifier {
 public:
  int Price() const { return _price; }
  void SetPrice(int price) { _price = price; }
  const T& Value() const { return _value; }
  void SetValue(const T& value) { _value = value; }
  float Experience() const { return _experience; }
  void SetExperience(float experience) { _experience = experience; }
  const U& Visual() const { return _visual; }
  void SetVisual(const U& visual) { _visual = visual; }

  static void Describe(TypeBuilder<Modifier>& type) {
    type.Field("Price", &Modifier::_price)
        .Field("Value", &Modifier::_value)
        .Field("Experience", &Modifier::_experience)
        .Field("Visual", &Modifier::_visual)
        .Check([](const Modifier& m, CheckContext& c) {
          // The upgrade menu reads a negative price as "fully upgraded".
          if (m._price < 0) c.Problem("Price", "a step's price cannot be below 0");
        });
  }

 private:
  int _price = 0;
  T _value{};
  float _experience = 0;
  U _visual{};
};

}  // namespace skyrend
