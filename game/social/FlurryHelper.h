// Analytics events: a name and its parameters, handed to the host as one text of keys and values alternating,
// joined by commas, in key order. The names and parameter keys the game submits are below. Main thread only.
#pragma once

#include <map>
#include <string>

namespace AnalyticsEvents {

inline constexpr const char* kTapBuyButton = "tap buy button (any)";
inline constexpr const char* kPurchaseCompleted = "in app purchase completed";
inline constexpr const char* kDollarSpent = "dollar spent";
inline constexpr const char* kPurchaseFailed = "in app purchase failed";
inline constexpr const char* kPurchaseCancelled = "in app purchase cancelled";
inline constexpr const char* kTapLetsPop = "tap lets pop on boost select";
inline constexpr const char* kLevelCompleted = "level was completed";
inline constexpr const char* kThreeStarsEarned = "three stars earned";
inline constexpr const char* kZeroStarsEarned = "zero stars earned";
inline constexpr const char* kLevelCompletedFirstTime = "level was completed (first time)";
inline constexpr const char* kLevelFailed = "level was failed";

inline constexpr const char* kCurrencyCount = "currency count";
inline constexpr const char* kCurrencyType = "currency type";
inline constexpr const char* kProductId = "product ID";
inline constexpr const char* kLevelNumber = "level number";

} // namespace AnalyticsEvents

class FlurryHelper {
public:
    using Parameters = std::map<std::string, std::string>;

    FlurryHelper() = delete;

    static void submitEvent(const std::string& name, const Parameters& parameters = {});
    // The events of one level: {"level number": level}.
    static void submitLevelEvent(const std::string& name, int level);
    // "k1,v1,k2,v2"; "" for none. Texts are not escaped: none of the game's hold a comma.
    static std::string parameterText(const Parameters& parameters);
};
