// The keys under which the game keeps the player's values, and the fixed texts some of them hold.
// Stored data lives under these exact names: a key may never change once released.
#pragma once

#include <string>
#include <string_view>

namespace PersistKeys {

inline constexpr const char* kHighestUnlockedLevel = "80jk21596102r36576587";
inline constexpr const char* kStorageInitialised = "zk7k47018b4t43511w421740";
inline constexpr const char* kStorageInitialisedValue = "as97nv9034870347nv";
inline constexpr const char* kEnergyCount = "37gu4ph72pter706";
inline constexpr const char* kPearlCount = "gokgvitqzch86";
inline constexpr const char* kCoinCount = "l644gkdc6b64tl";
inline constexpr const char* kStarterPackBought = "rbg428ifemuywwgpbceu31";
inline constexpr const char* kStarterPackBoughtValue = "47577057hdshflkjh";
inline constexpr const char* kFirstPurchaseCompleted = "u43fqzmnbesxeqajjbh";
inline constexpr const char* kFirstPurchaseCompletedValue = "fjfdsyfs87fsgh";
inline constexpr const char* kEnergyTimerSecondsLeft = "9843hjhhjsdjkh89";
inline constexpr const char* kAppCloseTime = "89hjnjhkjhsdf0sds23";
inline constexpr const char* kMoneyPlants = "785347378hjdfs87934";
inline constexpr const char* kAimLineCount = "sfd89hl35hhp9crfwpj";
inline constexpr const char* kTripleSwapCount = "w37p785vnn5v7";
inline constexpr const char* kExtraAmmoCount = "98sa8908sjkh234jhk42h3jhjk";
inline constexpr const char* kRainbowCount = "jkfdshjkuyrwe423ui";
inline constexpr const char* kConieCount = "nvjshgu238uy5hf";
inline constexpr const char* kKarlBoomCount = "jkkjiuore707897849";
// The undo boost's count really lives under the empty key, unpadded.
inline constexpr const char* kUndoCount = "";
inline constexpr const char* kBoostPurchaseTutorialShown = "lkajhsfd98wrh";
inline constexpr const char* kBoostPurchaseTutorialShownValue = "a0s98d7fa0s98d7f";
inline constexpr const char* kSoundOn = "uynwcrqr4870rny";
inline constexpr const char* kMusicOn = "fuyioweriuyorw";
inline constexpr const char* kSwitchOn = "1";
inline constexpr const char* kSwitchOff = "0";
inline constexpr const char* kUserRatedApp = "8702378n0c2n870";
inline constexpr const char* kUserRatedAppValue = "rated";
inline constexpr const char* kFacebookConnectedSeen = "9u8mceyeqtyo";
inline constexpr const char* kFacebookConnectedSeenValue = "seen";
inline constexpr const char* kLevelMapPosition = "inohvetrmirvetqw890j";
inline constexpr const char* kSendMovesLastSeen = "7adsf8790fds8970fsd";
inline constexpr const char* kInboxLastOpened = "poiupoiupoiuasdf";
// Followed by the friend's id; unpadded.
inline constexpr const char* kEnergyGiftSentPrefix = "jherwkfdsjhdfsiouyfsd";
// The friends who have a time under kEnergyGiftSentPrefix: a property-list array of their ids, so that a time
// a day old can be found and removed (the store cannot list keys). Unpadded.
inline constexpr const char* kEnergyGiftSentIndex = "q3se7ntgf1tsx0ndex9r";
// The gift requests accepted in the last days, so a request the host delivers again is never credited twice: a
// property-list dictionary of request id to the decimal time it was accepted. Unpadded.
inline constexpr const char* kAcceptedGiftRequests = "t5wq0acc9pted4gft7rq";
// This installation's id, sent with coupon requests. Unpadded.
inline constexpr const char* kInstallationId = "zamboraInstallationId";

// A per-level key: prefix, decimal(level × multiplier), suffix. Unpadded.
struct PerLevelKey {
    const char* prefix;
    int multiplier;
    const char* suffix;
    // Widened so that a wild level number from outside cannot overflow.
    std::string forLevel(int level) const
    {
        return prefix + std::to_string(static_cast<long long>(level) * multiplier) + suffix;
    }
    // A key of this form for any level: the prefix, a decimal number, the suffix.
    bool matches(std::string_view key) const
    {
        const std::string_view head(prefix);
        const std::string_view tail(suffix);
        if (key.size() <= head.size() + tail.size() || !key.starts_with(head) || !key.ends_with(tail)) {
            return false;
        }
        std::string_view number = key.substr(head.size(), key.size() - head.size() - tail.size());
        if (number.front() == '-') {
            number.remove_prefix(1);
        }
        return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    }
};

inline constexpr PerLevelKey kLevelAttempted{"891278sdfjjskdl", 123, "785780jnkfs789534hj"};
inline constexpr const char* kLevelAttemptedValue = "87hkjhsdf";
inline constexpr PerLevelKey kLevelHighScore{"hfwwbqerbyoq87wbcyr", 146, "jdas84gfhjkdf9u8"};
inline constexpr PerLevelKey kLevelStarCount{"hdfhoqwoevinruqyo", 111, "987rn9qw8encrwiue"};
inline constexpr PerLevelKey kLevelThreeStarReward{"n77809nyrcnow", 189, "90q8nrvoqyeoiu"};
inline constexpr const char* kLevelThreeStarRewardValue = "hsfy9rbycyboyuwq";

// The cloud's name for the highest unlocked level.
inline constexpr const char* kCloudHighestUnlockedLevel = "highestUnlockedLevelKey";

} // namespace PersistKeys
