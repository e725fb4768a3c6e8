/*
 * Pins the exact texts the Helpers functions make from numbers, durations and pack prices, and how
 * they cut a text into pieces. The number, duration and split checks are plain pairs of input and
 * result. The price test depends on state: reported prices are kept between calls, so it clears
 * them before it starts and again before it checks the fallback.
 */
#include "game/base/Helpers.h"
#include "game/meta/PriceTexts.h"

#include <gtest/gtest.h>

TEST(Helpers, NumberTextsAsAStreamWritesThem)
{
    EXPECT_EQ(Helpers::itos(-42), "-42");
    EXPECT_EQ(Helpers::ltos(1234567890123L), "1234567890123");
    EXPECT_EQ(Helpers::ftos(2.5f), "2.5");
    // A stream writes six significant digits by default and turns to an exponent when the whole
    // part needs more, so two million loses its plain form and 123.456789 is rounded to 123.457.
    EXPECT_EQ(Helpers::ftos(2000000.0f), "2e+06");
    EXPECT_EQ(Helpers::ftos(123.456789f), "123.457");
}

TEST(Helpers, DurationTexts)
{
    // Parts that are zero are left out, and each shown part brings its own leading space: 3725 is
    // 3600 + 120 + 5, and 90000 is 86400 + 3600 with nothing over. Zero gives an empty text, a
    // negative duration a fixed one.
    const std::pair<long, std::string> cases[] = {
        {-1, "Time: 0m"}, {0, ""}, {60, " 1m"}, {3725, " 1h 2m 5s"}, {90000, " 1d 1h"}, {59, " 59s"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Helpers::timeStringForSeconds(seconds), text) << seconds;
    }
}

TEST(Helpers, ThousandsSeparators)
{
    // A negative number is shown as 0, not with a minus sign.
    const std::pair<int, std::string> cases[] = {
        {-5, "0"}, {0, "0"}, {999, "999"}, {1234, "1,234"}, {100000, "100,000"}, {1234567, "1,234,567"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Helpers::stringWithCommasFor(number), text) << number;
    }
}

TEST(Helpers, SplitReadsPiecesLikeALineReader)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Helpers::split("", ','), Pieces{});
    EXPECT_EQ(Helpers::split("abc", ','), Pieces{"abc"});
    // An empty piece between two separators is kept, but a separator at the very end starts no
    // further piece.
    EXPECT_EQ(Helpers::split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Helpers::split("a,b,", ','), (Pieces{"a", "b"}));

    // This form appends, so what the caller's vector already held stays in front.
    Pieces into{"kept"};
    Helpers::split("x_y", '_', into);
    EXPECT_EQ(into, (Pieces{"kept", "x", "y"}));
}

TEST(Helpers, PackPricesShowTheStoreTextOrTheDefaultDollars)
{
    Helpers::clearAndroidPriceStrings();
    const CurrencyInfo::CurrencyData coins42000{CurrencyInfo::SoftCurrency, 42000, 5, 499, false};
    const CurrencyInfo::CurrencyData gems130{CurrencyInfo::HardCurrency, 130, 4, 499, false};
    const CurrencyInfo::CurrencyData starter{CurrencyInfo::HardCurrency, 200, 300, 199, true};
    EXPECT_EQ(Helpers::getAndroidPriceString(coins42000), "");
    EXPECT_EQ(Helpers::moneyString(coins42000), "$4.99");
    // Cents are padded to two digits: 1005 splits into 10 and 05.
    const std::pair<int, std::string> cents[] = {{1005, "$10.05"}, {1000, "$10.00"}, {1999, "$19.99"}, {9, "$0.09"}};
    for (const auto& [cost, text] : cents) {
        EXPECT_EQ(Helpers::moneyString({CurrencyInfo::HardCurrency, 1, 0, cost, false}), text) << cost;
    }

    // Prices reported under the ids packs are bought as, and under the older id form.
    Helpers::setAndroidPriceString("4,99 €", "dadaza42000coins");
    Helpers::setAndroidPriceString("£3.99", "playkv130gems");
    // A second report for the same id replaces the first.
    Helpers::setAndroidPriceString("£4.49", "playkv130gems");
    Helpers::setAndroidPriceString("1,99 €", "playkvstarterpack");
    EXPECT_EQ(Helpers::moneyString(coins42000), "4,99 €");
    EXPECT_EQ(Helpers::moneyString(gems130), "£4.49");
    // The starter pack's id carries no amount, unlike those of the other packs, so its price
    // cannot be found by the 200 gems it holds.
    EXPECT_EQ(Helpers::getAndroidPriceString(starter), "1,99 €");
    Helpers::clearAndroidPriceStrings();
    EXPECT_EQ(Helpers::moneyString(gems130), "$4.99");
}
