/*
 * Turns a number of sold boxes into coins at one authored rate.
 */
#include "helicopter/MarketZone.h"

#include "core/SavedValue.h"
#include "helicopter/Wallet.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

void MarketZone::Sell(int count) {
  // With a rate of 5, 12 boxes pay 60 coins; the multiplication saturates, so a huge count cannot
  // wrap to a negative income.
  _wallet->Add(Owner(), SaturatingMultiply(count, _coinsPerResource));
}

void MarketZone::Describe(TypeBuilder<MarketZone>& type) {
  type.Field("_wallet", &MarketZone::_wallet)
      .Field("_coinsPerResource", &MarketZone::_coinsPerResource)
      .Check([](const MarketZone& z, CheckContext& c) {
        // The wallet refuses an income of 0 coins.
        if (z._coinsPerResource <= 0) c.Problem("_coinsPerResource", "must be above 0");
      });
}

}  // namespace skyrend
