// Display texts shared by every screen: numbers, thousands separators, durations, text splitting, and the
// price texts of the store packs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/meta/CurrencyInfo.h"

class Helpers {
public:
    // As a default-formatted stream writes them: floats with at most 6 significant digits (2e+06).
    static std::string itos(int number);
    static std::string ltos(long number);
    static std::string ftos(float number);

    // " 1h 2m 5s": each non-zero part with a leading space; -1 gives "Time: 0m", 0 the empty text.
    static std::string timeStringForSeconds(long seconds);
    // "1,234,567"; 0 and below give "0".
    static std::string stringWithCommasFor(int number);

    // Pieces as a line reader with this delimiter reads them: no empty last piece after a final delimiter.
    static std::vector<std::string> split(const std::string& text, char delimiter);
    static std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& into);

    // The store's localised price text for a product, replacing an earlier one.
    static void setAndroidPriceString(std::string price, std::string productId);
    // The text the store reported for the pack, or "".
    static std::string getAndroidPriceString(CurrencyInfo::CurrencyData pack);
    // The buy button's text: the store's price, else the default price in dollars ("$4.99").
    static std::string moneyString(CurrencyInfo::CurrencyData pack);
    // Forgets every reported price (a fresh launch).
    static void clearAndroidPriceStrings();

private:
    static std::map<std::string, std::string> androidProductIDtoPriceString;
};
