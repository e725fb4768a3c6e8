// The price texts of the store packs: the localised text the store reported for each product, and the text of
// a pack's buy button. They join the display texts of game/base/Helpers.h under the same name. Main thread only.
#pragma once

#include <string>

#include "game/meta/CurrencyInfo.h"

namespace Helpers {

// The store's localised price text for a product, replacing an earlier one.
void setAndroidPriceString(std::string price, std::string productId);
// The text the store reported for the pack, or "".
std::string getAndroidPriceString(CurrencyInfo::CurrencyData pack);
// The buy button's text: the store's price, else the default price in dollars ("$4.99").
std::string moneyString(CurrencyInfo::CurrencyData pack);
// Forgets every reported price (a fresh launch).
void clearAndroidPriceStrings();

} // namespace Helpers
