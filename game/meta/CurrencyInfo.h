// The currency packs the store sells, largest first, with their default prices, and the starter pack.
// Localised prices come from the store at run time (game/meta/PriceTexts.h).
#pragma once

#include <string>
#include <vector>

class CurrencyInfo {
public:
    enum CurrencyType : int {
        SoftCurrency = 0, // coins
        HardCurrency = 1, // gems, "pearls" inside the code
    };

    struct CurrencyData {
        CurrencyType type = SoftCurrency;
        int count = 0;
        // How much more currency per dollar than the smallest pack, for display.
        int percentExtra = 0;
        int costCents = 0;
        bool isPromo = false;
    };

    CurrencyInfo() = delete;

    static std::vector<CurrencyData> allCoinsInfo();
    static std::vector<CurrencyData> allPearlsInfo();
    // Whole dollars of the pack of this type with this count ((cents + 1) / 100); 0 when no pack has it.
    static int dollarsSpentFor(CurrencyType type, int count);

    // The store product the pack is bought as: the first id of the gem or coin product map, in key order,
    // whose amount is the pack's count ("playzrstarterpack" for the starter pack); empty when none has it.
    static std::string productIdFor(const CurrencyData& pack);

    static int promoCoinCount() { return 25000; }
    static int promoPearlCount() { return 200; }
    static int promoCost() { return 199; }
    static int promoPercentExtra() { return 300; }
};
