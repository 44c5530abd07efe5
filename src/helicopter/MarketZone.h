#pragma once
// A trigger volume in the arena where the helicopter sells its whole cargo.
#include "core/IZone.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Wallet;

class MarketZone final : public Behaviour, public IZone {
 public:
  SKYREND_COMPONENT_NAME(MarketZone)

  // Pays count boxes into the wallet; the coins fly from this zone.
  void Sell(int count);

  static void Describe(TypeBuilder<MarketZone>& type);

 private:
  Handle<Wallet> _wallet;
  int _coinsPerResource = 0;
};

}  // namespace skyrend
