/*
 * Pins down how settings are stored and which of them are mirrored to the cloud. A value is
 * prefixed with its key's padding, if it has one, encoded as base64 and put in the shared
 * KeyValueStore; reading reverses these steps. The fixture gives each test its own database file
 * and a recording host bridge, so a test can check the raw bytes, the value read back and the
 * calls sent. Store, bridge and log settings are global, which is why SetUp and TearDown must
 * install and undo them around each test.
 */
#include "game/meta/PersistHelper.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/base/HostBridge.h"
#include "game/meta/PersistKeys.h"
#include "tests/game/base/RecordingHostBridge.h"

namespace fs = std::filesystem;
using namespace PersistKeys;

namespace {

// The keys that have a padding. Several tests loop over this list, and the byte table further down
// must name exactly the same set, so a new padded key belongs in both. kUndoCount is left out
// because its value is stored bare.
const std::vector<std::string> kPaddedKeys = {
    kHighestUnlockedLevel,
    kStorageInitialised,
    kEnergyCount,
    kPearlCount,
    kCoinCount,
    kStarterPackBought,
    kFirstPurchaseCompleted,
    kEnergyTimerSecondsLeft,
    kAppCloseTime,
    kMoneyPlants,
    kAimLineCount,
    kTripleSwapCount,
    kExtraAmmoCount,
    kRainbowCount,
    kConieCount,
    kKarlBoomCount,
    kBoostPurchaseTutorialShown,
    kSoundOn,
    kMusicOn,
    kUserRatedApp,
    kFacebookConnectedSeen,
    kLevelMapPosition,
    kSendMovesLastSeen,
    kInboxLastOpened,
};

class PersistHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs side by side from sharing a folder. Clearing
        // it first removes leftovers of an earlier run that ended before TearDown.
        folder = fs::temp_directory_path() / ("zambora-persist-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        storePath = (folder / "settings.sqlite").string();
        zen::KeyValueStore::resetShared(storePath);
        HostBridge::install(&host);
    }
    void TearDown() override
    {
        // The bridge was given a pointer to the host member, so it has to be detached before the
        // fixture is destroyed. The shared store is likewise moved off the test's file before the
        // folder is deleted.
        HostBridge::reset();
        zen::KeyValueStore::resetShared();
        // The sinks set by tests refer to a vector local to the test body, and the minimum level
        // is global, so neither may carry over into the next test.
        zen::log::setSink({});
        zen::log::setMinimumLevel(zen::LogLevel::Info);
        fs::remove_all(folder);
    }
    // Reads the raw bytes past PersistHelper's decoding. The "<absent>" text tells a missing key
    // from one stored with an empty value.
    static std::string stored(const std::string& key)
    {
        return zen::KeyValueStore::shared().get(key).value_or("<absent>");
    }

    fs::path folder;
    std::string storePath;
    RecordingHostBridge host;
};

} // namespace

TEST_F(PersistHelperTest, StoresBase64OfThePaddingFollowedByTheValue)
{
    PersistHelper::persistData(kCoinCount, "12");
    EXPECT_EQ(stored(kCoinCount), "OWtlNWswNmk3b2E5MjZocXRsOGthY2QydWUxMg==");
    // This comparison uses the current padding, so it would still pass if the padding changed. The
    // literal above catches that case; this line shows how the bytes are composed.
    EXPECT_EQ(stored(kCoinCount), zen::base64::encode(PersistHelper::padding(kCoinCount) + "12"));
    EXPECT_EQ(PersistHelper::getData(kCoinCount), "12");
}

TEST_F(PersistHelperTest, EveryPaddedKeyStoresTheBytesItHasAlwaysStored)
{
    // A player's saved data is only readable while these bytes stay the same: a padding may never change.
    const struct {
        // Keys are spelled out instead of taken from PersistKeys, so a change to a key's text
        // fails here too. Each row stores the same value, "12", which leaves key and padding as
        // the only differences.
        const char* key;
        const char* bytes;
    } cases[] = {
        {"80jk21596102r36576587", "ZTlnZ2hrOXI2YnZjdDZjZTU3Njhjc3ZlbHExMTI="},
        {"zk7k47018b4t43511w421740", "NmJnNWUzYWIzbncwc3FnZGJ0ZjcxMg=="},
        {"37gu4ph72pter706", "aTJ6NDlweXl6a3NxNGsxMg=="},
        {"gokgvitqzch86", "dTlhcTFvZDJqZWNqNWtwazZ1dXphMjcxMTI="},
        {"l644gkdc6b64tl", "OWtlNWswNmk3b2E5MjZocXRsOGthY2QydWUxMg=="},
        {"rbg428ifemuywwgpbceu31", "cmZxYnNicHVuYzN5d2MwMTI="},
        {"u43fqzmnbesxeqajjbh", "eHo5Z3Rpb2xram0xMg=="},
        {"9843hjhhjsdjkh89", "djN5amx3OWtxaWd0MTBpM25nc3BmMTI="},
        {"89hjnjhkjhsdf0sds23", "OHJvcDl6dG1ocHg5bjEy"},
        {"785347378hjdfs87934", "dGNmMmJidnFjMW4yZG0wZXZxdjEy"},
        {"sfd89hl35hhp9crfwpj", "ZWlxZXRia2hhNnNvbDExMg=="},
        {"w37p785vnn5v7", "ZXFmOWcxdDc1a2szbjEy"},
        {"98sa8908sjkh234jhk42h3jhjk", "b3gyZ3JweGVpa2FvcG90Y200dWt3MTI="},
        {"jkfdshjkuyrwe423ui", "a3l0Z3V6d2VxdGR1OTFzMTI="},
        {"nvjshgu238uy5hf", "N2E1YWQ0bTFjb3FiMTI="},
        {"jkkjiuore707897849", "ajBwZWl6bHNlcWtrYTh2NGViNmtlc3BwcTEy"},
        {"lkajhsfd98wrh", "eXBwdW51anBzNmEzZmFxNGI2c2oybms5anhoMTI="},
        {"uynwcrqr4870rny", "Z3pjYjl4bzdoaG1hcDZ4MGt5dGkyMTI="},
        {"fuyioweriuyorw", "dm1mMjg1YTBrOHoxMg=="},
        {"8702378n0c2n870", "NWxubTY1ZXBraTh0ZGV0Y281NWllbHdhMTI="},
        {"9u8mceyeqtyo", "Z2Y0dWRvNzZpN3VzNG9pMTI="},
        {"inohvetrmirvetqw890j", "djF0a29ocGJhY2kwYjd0Z2luanZ1YTEy"},
        {"7adsf8790fds8970fsd", "ODk1a3RybzNhM3YwdGV5d2FvMnI4NDEy"},
        {"poiupoiupoiuasdf", "d3Q4cnVtcngzeTU5bGZrN3plNmdvNWNnZDEy"},
    };
    std::set<std::string> keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PersistHelper::persistData(c.key, "12", false, false);
        EXPECT_EQ(stored(c.key), c.bytes);
        EXPECT_EQ(PersistHelper::getData(c.key), "12");
        keys.insert(c.key);
    }
    // Fails when a padded key is missing from either list, so the table cannot silently fall
    // behind kPaddedKeys.
    EXPECT_EQ(keys, std::set<std::string>(kPaddedKeys.begin(), kPaddedKeys.end()));
}

TEST_F(PersistHelperTest, UnpaddedKeysStoreBase64OfTheBareValue)
{
    const std::string starKey = kLevelStarCount.forLevel(2);
    EXPECT_EQ(starKey, "hdfhoqwoevinruqyo222987rn9qw8encrwiue");
    PersistHelper::persistPerLevelData(starKey, "3", false);
    // Without padding, the single byte "3" encodes to two characters and two equals signs.
    EXPECT_EQ(stored(starKey), "Mw==");
    PersistHelper::persistData(kUndoCount, "4");
    EXPECT_EQ(stored(kUndoCount), zen::base64::encode("4"));
    EXPECT_EQ(PersistHelper::getData(kUndoCount), "4");
    const std::string giftKey = kEnergyGiftSentPrefix + std::string("1001");
    PersistHelper::persistData(giftKey, "1700000000");
    EXPECT_EQ(stored(giftKey), zen::base64::encode("1700000000"));
}

TEST_F(PersistHelperTest, EveryKeyReadsEmptyOnAFreshInstall)
{
    std::vector<std::string> keys = kPaddedKeys;
    keys.insert(keys.end(),
                {kUndoCount, kLevelAttempted.forLevel(1), kLevelHighScore.forLevel(2), kLevelStarCount.forLevel(184),
                 kLevelThreeStarReward.forLevel(7), kEnergyGiftSentPrefix + std::string("1001")});
    for (const std::string& key : keys) {
        EXPECT_EQ(PersistHelper::getData(key), "") << key;
        // atoi turns the empty text into 0, so counters that were never stored start at zero
        // without a special case.
        EXPECT_EQ(std::atoi(PersistHelper::getData(key).c_str()), 0) << key;
    }
}

TEST_F(PersistHelperTest, ReadingRemovesOnlyTheFirstOccurrenceOfThePadding)
{
    const std::string pad = PersistHelper::padding(kMoneyPlants);
    // The value contains its own padding, so the stored text holds it twice: once in front and
    // once between the tags. Removing both copies would damage the value; only the one in front
    // may go.
    const std::string value = "<plist>" + pad + "</plist>";
    PersistHelper::persistData(kMoneyPlants, value);
    EXPECT_EQ(PersistHelper::getData(kMoneyPlants), value);
}

TEST_F(PersistHelperTest, StoredTextWithoutThePaddingIsReturnedWhole)
{
    // Encoded by hand without the padding. With nothing to strip, the decoded text must come back
    // unchanged.
    zen::KeyValueStore::shared().set(kPearlCount, zen::base64::encode("77"));
    EXPECT_EQ(PersistHelper::getData(kPearlCount), "77");
    // The padding found later in the text is still the one removed.
    zen::KeyValueStore::shared().set(kPearlCount, zen::base64::encode("7" + PersistHelper::padding(kPearlCount) + "7"));
    EXPECT_EQ(PersistHelper::getData(kPearlCount), "77");
}

TEST_F(PersistHelperTest, BytesThatAreNotBase64ReadAsEmpty)
{
    // Each entry is malformed differently: a length that is not a multiple of four, characters
    // outside the alphabet, an incomplete ending, and raw bytes. The last one passes its size
    // because the string constructor would otherwise stop at the leading zero byte.
    for (const std::string& bytes : std::vector<std::string>{"12", "!!!!", "QQ=", std::string("\x00\xff", 2)}) {
        zen::KeyValueStore::shared().set(kEnergyCount, bytes);
        EXPECT_EQ(PersistHelper::getData(kEnergyCount), "") << bytes;
    }
}

TEST_F(PersistHelperTest, PaddingsAreFixedDistinctLowerCaseTexts)
{
    std::set<std::string> seen;
    for (const std::string& key : kPaddedKeys) {
        const std::string pad = PersistHelper::padding(key);
        EXPECT_GE(pad.size(), 11u) << key;
        EXPECT_LE(pad.size(), 27u) << key;
        EXPECT_EQ(pad.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << key;
        // insert() reports false for a text already in the set, so two keys sharing a padding fail
        // here.
        EXPECT_TRUE(seen.insert(pad).second) << key;
    }
    // An empty padding is how a key is marked as stored bare; unknown keys get the same answer,
    // not an error.
    EXPECT_EQ(PersistHelper::padding(kUndoCount), "");
    EXPECT_EQ(PersistHelper::padding(kLevelHighScore.forLevel(2)), "");
    EXPECT_EQ(PersistHelper::padding("not a key"), "");
}

TEST_F(PersistHelperTest, TheHighestUnlockedLevelReachesTheCloudTwice)
{
    zen::log::setMinimumLevel(zen::LogLevel::Debug);
    std::vector<std::string> lines;
    zen::log::setSink([&](zen::LogLevel, const std::string& line) { lines.push_back(line); });

    PersistHelper::persistData(kHighestUnlockedLevel, "7");
    // One store produces two calls in this order: a dedicated one carrying just the level, then
    // the general one, which names the value by its cloud key and not by the local storage key.
    const std::vector<HostCall> expected = {
        {"sendHighestUnlockedLevelToParse", {"7"}},
        {"sendDataToParse", {"highestUnlockedLevelKey", "7"}},
    };
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "7");
    bool logged = false;
    for (const std::string& line : lines) {
        // Name and value must appear in the same line; finding them in separate lines does not
        // count.
        logged = logged ||
                 (line.find("highestUnlockedLevelKey") != std::string::npos && line.find("7") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

TEST_F(PersistHelperTest, OtherGeneralValuesNeverReachTheCloud)
{
    for (const std::string& key : kPaddedKeys) {
        // The highest level is skipped because it is the one padded key that has a cloud key.
        if (key != kHighestUnlockedLevel) {
            PersistHelper::persistData(key, "5");
            EXPECT_EQ(PersistHelper::getData(key), "5") << key;
        }
    }
    PersistHelper::persistData(kUndoCount, "2");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PersistHelperTest, PerLevelValuesReachTheCloudUnderTheirOwnKey)
{
    const std::string starKey = kLevelStarCount.forLevel(5);
    PersistHelper::persistPerLevelData(starKey, "3");
    // Per-level values need no entry in the cloud key map: the storage key itself is sent as the
    // name.
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"sendDataToParse", {starKey, "3"}}}));
    EXPECT_EQ(PersistHelper::getData(starKey), "3");
}

TEST_F(PersistHelperTest, SendToCloudFalseStoresWithoutAnyCloudTraffic)
{
    PersistHelper::persistPerLevelData(kLevelStarCount.forLevel(5), "3", false);
    PersistHelper::persistData(kHighestUnlockedLevel, "9", false, false);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(PersistHelper::getData(kLevelStarCount.forLevel(5)), "3");
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "9");
}

TEST_F(PersistHelperTest, UpdatingTheCloudWithLocalDataSendsWithoutStoring)
{
    const std::string starKey = kLevelStarCount.forLevel(8);
    // The last argument picks the route. With true, the value goes out under its own key; with
    // false, the cloud key map decides. Three updates give three calls: one for the stars, two for
    // the highest level and none for the coins, which have no cloud key.
    PersistHelper::updateParseWithLocalData(starKey, "2", true);
    PersistHelper::updateParseWithLocalData(kHighestUnlockedLevel, "12", false);
    PersistHelper::updateParseWithLocalData(kCoinCount, "12", false);
    const std::vector<HostCall> expected = {
        {"sendDataToParse", {starKey, "2"}},
        {"sendHighestUnlockedLevelToParse", {"12"}},
        {"sendDataToParse", {"highestUnlockedLevelKey", "12"}},
    };
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(PersistHelper::getData(starKey), "");
}

TEST_F(PersistHelperTest, TheCloudKeyMapHoldsOnlyTheHighestUnlockedLevel)
{
    const std::map<std::string, std::string> expected = {{kHighestUnlockedLevel, "highestUnlockedLevelKey"}};
    EXPECT_EQ(PersistHelper::parseKeyMap(), expected);
    EXPECT_EQ(PersistHelper::parseKey(kHighestUnlockedLevel), "highestUnlockedLevelKey");
    EXPECT_EQ(PersistHelper::parseKey(kCoinCount), "");
}

TEST_F(PersistHelperTest, InitializeOnAFreshInstallThenAgainChangesNothing)
{
    PersistHelper::initialize();
    EXPECT_EQ(PersistHelper::getData(kStorageInitialised), "as97nv9034870347nv");
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "1");
    // A reinstall has not read the cloud yet: mirroring level 1 now would overwrite the player's progress there.
    EXPECT_TRUE(host.calls.empty());

    // The raw bytes are compared, not the decoded values, so even a rewrite in a different form
    // would be noticed.
    const std::string markerBytes = stored(kStorageInitialised);
    const std::string levelBytes = stored(kHighestUnlockedLevel);
    host.calls.clear();
    PersistHelper::initialize();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(stored(kStorageInitialised), markerBytes);
    EXPECT_EQ(stored(kHighestUnlockedLevel), levelBytes);
}

TEST_F(PersistHelperTest, InitializeKeepsAHigherLevelThatIsAlreadyStored)
{
    // Here a level is stored but the initialised marker is not. initialize() must fill in just
    // what is missing, or the player would fall back from 14 to 1.
    PersistHelper::persistData(kHighestUnlockedLevel, "14", false, false);
    PersistHelper::initialize();
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "14");
}

TEST_F(PersistHelperTest, ValuesSurviveAProcessRestart)
{
    PersistHelper::initialize();
    PersistHelper::persistData(kCoinCount, "2000");
    PersistHelper::persistPerLevelData(kLevelHighScore.forLevel(3), "4500", false);

    // A second store on the same file, as the next run of the game opens it.
    zen::KeyValueStore::resetShared(storePath);
    // These reads go through the reopened store, so the values must have come from the file and
    // not from the first store's memory.
    EXPECT_EQ(PersistHelper::getData(kCoinCount), "2000");
    EXPECT_EQ(PersistHelper::getData(kLevelHighScore.forLevel(3)), "4500");
    host.calls.clear();
    PersistHelper::initialize();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "1");
}

TEST_F(PersistHelperTest, AStoreThatCannotBeWrittenIsLoggedAndTheGameGoesOn)
{
    // A regular file stands where the database's folder would be, so opening it fails whatever
    // rights the user running the test has.
    std::ofstream(folder / "not-a-folder") << "x";
    zen::KeyValueStore::resetShared((folder / "not-a-folder" / "settings.sqlite").string());
    std::vector<std::string> lines;
    // Set after the store is opened, so the lines collected come from the write below and not from
    // the failed opening.
    zen::log::setSink([&](zen::LogLevel, const std::string& line) { lines.push_back(line); });

    PersistHelper::persistData(kCoinCount, "2500");
    // The value stays readable for the rest of this run although it never reached the disk.
    EXPECT_EQ(PersistHelper::getData(kCoinCount), "2500");
    bool logged = false;
    for (const std::string& line : lines) {
        // One line has to name both the helper and the key, so that a log shows which setting was
        // not saved.
        logged =
            logged || (line.find("PersistHelper") != std::string::npos && line.find(kCoinCount) != std::string::npos);
    }
    EXPECT_TRUE(logged);
}
