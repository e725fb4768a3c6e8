#include "app/host/DesktopHost.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/HostBridge.h"
#include "game/meta/PersistKeys.h"
#include "tests/engine/io/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    // The clock stands still at 1700000000 for the whole test, so the time written into the
    // analytics lines can be compared as exact text. The clock that was installed before is kept
    // for TearDown.
    void SetUp() override { previousClock = zen::Clock::install(std::make_unique<zen::ManualClock>(1700000000)); }
    void TearDown() override
    {
        // The installed host is a local variable of the test body and is already destroyed when
        // this runs. The bridge still has its pointer, so it is reset before another test can send
        // a call through it.
        HostBridge::reset();
        zen::Clock::install(std::move(previousClock));
    }
    static std::string readFile(const fs::path& path)
    {
        // Yields an empty string when the file cannot be opened, so a missing file shows up as a
        // text mismatch in the comparison.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The order of these members matters, because they are initialised as declared: root is built
    // from scratch, and lines is a reference into log. Moving either one above its source would
    // read an object that does not exist yet.
    zen::testing::ScratchFolder scratch;
    const fs::path root{scratch.path()};
    zen::testing::LogCapture log;
    std::vector<std::string>& lines = log.lines;
    std::unique_ptr<zen::Clock> previousClock;
};

} // namespace

TEST_F(DesktopHostTest, CloudValuesGoToAFileInTheWritableFolder)
{
    DesktopHost host((root / "data").string());
    // From here on the Android functions, which take no host argument, reach this object through
    // the bridge.
    HostBridge::install(&host);
    AndroidSendDataToParseJNI("highestUnlockedLevelKey", "7");
    AndroidSendDataToParseJNI("hdfhoqwoevinruqyo555987rn9qw8encrwiue", "3");
    AndroidSendScoreToParseJNI("5", "1000");
    AndroidSendHighestUnlockedLevelToParseJNI("7");

    EXPECT_EQ(host.cloud().path(), (root / "data" / "cloud.plist").string());
    // A separate store reads the file back, which shows the values reached the disk and not just
    // the host's own copy. The highest level sent as a user value and the one sent by its own call
    // are checked as two entries, though both are "7" here.
    LocalCloudStore reopened(host.cloud().path());
    const zen::ValueMap expected = {{"highestUnlockedLevelKey", "7"}, {"hdfhoqwoevinruqyo555987rn9qw8encrwiue", "3"}};
    EXPECT_EQ(reopened.userValues(), expected);
    EXPECT_EQ(reopened.scores(), (zen::ValueMap{{"5", "1000"}}));
    EXPECT_EQ(reopened.highestUnlockedLevel(), "7");
}

TEST_F(DesktopHostTest, TwoDataFoldersShareOneCloudFile)
{
    const std::string cloudFile = (root / "shared" / "cloud.plist").string();
    DesktopHost first((root / "first").string(), cloudFile);
    // Both hosts exist before either one writes. For the expectations to hold, the second host's
    // write must keep the first one's key, and the first host must then see a key written after it
    // was set up. Reading the file only once, at construction, would fail here.
    DesktopHost second((root / "second").string(), cloudFile);
    first.sendDataToParse("highestUnlockedLevelKey", "9");
    second.sendDataToParse("hdfhoqwoevinruqyo111987rn9qw8encrwiue", "2");
    const zen::ValueMap expected = {{"highestUnlockedLevelKey", "9"}, {"hdfhoqwoevinruqyo111987rn9qw8encrwiue", "2"}};
    EXPECT_EQ(first.cloud().userValues(), expected);
    EXPECT_EQ(second.cloud().userValues(), expected);
}

TEST_F(DesktopHostTest, TheCloudKeepsTheLargerProgressAndReplacesEverythingElse)
{
    using Read = std::function<std::string(const LocalCloudStore&)>;
    // Makes a reader for one user value. The inner lambda copies the key, since the reader is
    // stored in the table and outlives the argument it was made from.
    const auto userValue = [](const std::string& key) {
        return [key](const LocalCloudStore& cloud) { return zen::valueForKey(cloud.userValues(), key).asString(); };
    };
    const std::string starKey = PersistKeys::kLevelStarCount.forLevel(5);
    const std::string scoreKey = PersistKeys::kLevelHighScore.forLevel(5);
    struct Case {
        const char* what;
        std::function<void(DesktopHost&, const std::string&)> send;
        Read read;
        const char* first;
        const char* second;
        const char* kept;
    };
    // Each row sends two values in turn and names the one that must survive. The comparison has to
    // be by number: for scores, 1000 followed by 800 keeps 1000, while comparing as text would
    // rank "800" higher. A key outside the progress group takes the last value, so 5 then 2 leaves
    // 2, and the look-alike key also ends at its second value, 1.
    const Case cases[] = {
        {"highest level, lower",
         [](DesktopHost& h, const std::string& v) { h.sendDataToParse("highestUnlockedLevelKey", v); },
         userValue("highestUnlockedLevelKey"), "12", "1", "12"},
        {"highest level, higher",
         [](DesktopHost& h, const std::string& v) { h.sendDataToParse("highestUnlockedLevelKey", v); },
         userValue("highestUnlockedLevelKey"), "3", "7", "7"},
        {"star count, lower", [&](DesktopHost& h, const std::string& v) { h.sendDataToParse(starKey, v); },
         userValue(starKey), "3", "1", "3"},
        {"best score key, lower", [&](DesktopHost& h, const std::string& v) { h.sendDataToParse(scoreKey, v); },
         userValue(scoreKey), "900", "100", "900"},
        {"another value", [](DesktopHost& h, const std::string& v) { h.sendDataToParse("someOtherKey", v); },
         userValue("someOtherKey"), "5", "2", "2"},
        {"a star key's look-alike",
         [](DesktopHost& h, const std::string& v) { h.sendDataToParse("hdfhoqwoevinruqyox987rn9qw8encrwiue", v); },
         userValue("hdfhoqwoevinruqyox987rn9qw8encrwiue"), "3", "1", "1"},
        {"score, lower", [](DesktopHost& h, const std::string& v) { h.sendScoreToParse("5", v); },
         [](const LocalCloudStore& c) { return zen::valueForKey(c.scores(), "5").asString(); }, "1000", "800", "1000"},
        {"score, higher", [](DesktopHost& h, const std::string& v) { h.sendScoreToParse("5", v); },
         [](const LocalCloudStore& c) { return zen::valueForKey(c.scores(), "5").asString(); }, "800", "1000", "1000"},
        {"level number, lower", [](DesktopHost& h, const std::string& v) { h.sendHighestUnlockedLevelToParse(v); },
         [](const LocalCloudStore& c) { return c.highestUnlockedLevel(); }, "12", "1", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Larger values stick, so rows must not share a file. With the 12 of the first row still
        // stored, the second row would send 3 and 7 and read back 12 instead of 7.
        fs::remove_all(root / "data");
        DesktopHost host((root / "data").string());
        c.send(host, c.first);
        c.send(host, c.second);
        // The value is read by a new store from the file, after both sends.
        EXPECT_EQ(c.read(LocalCloudStore(host.cloud().path())), c.kept);
    }
}

TEST_F(DesktopHostTest, ADamagedCloudFileReadsEmptyAndIsReplacedByTheNextWrite)
{
    fs::create_directories(root / "data");
    // The property list breaks off inside a key. The temporary stream is closed at the end of this
    // statement, so the text is on disk before the host is created.
    std::ofstream(root / "data" / "cloud.plist") << "<plist><dict><key>userData";
    DesktopHost host((root / "data").string());
    EXPECT_TRUE(host.cloud().userValues().empty());
    // The damaged content must not block writing: after this call the store holds exactly the one
    // new value.
    host.sendDataToParse("highestUnlockedLevelKey", "4");
    EXPECT_EQ(host.cloud().userValues(), (zen::ValueMap{{"highestUnlockedLevelKey", "4"}}));
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedAsJsonLines)
{
    DesktopHost host((root / "data").string());
    HostBridge::install(&host);
    // The second argument packs name and value around a comma: "level number,12" becomes the
    // parameter "level number" with the text "12", which stays a string in the JSON. The second
    // event must come after the first line, not replace it.
    AndroidFlurryEventJNI("level started", "level number,12");
    AndroidFlurryEventJNI("in app purchase failed", "product ID,dadaza130gems");
    EXPECT_EQ(readFile(root / "data" / "analytics.jsonl"),
              "{\"time\":1700000000,\"event\":\"level started\",\"parameters\":{\"level number\":\"12\"}}\n"
              "{\"time\":1700000000,\"event\":\"in app purchase failed\",\"parameters\":{\"product "
              "ID\":\"dadaza130gems\"}}\n");
}

TEST_F(DesktopHostTest, EveryOtherRequestIsLoggedWithItsTexts)
{
    DesktopHost host((root / "data").string());
    HostBridge::install(&host);
    struct Case {
        std::function<void()> call;
        std::vector<std::string> texts;
    };
    // Each row pairs a call with texts its log line must contain. The list must not be empty, as
    // its first entry also labels a failed line count.
    const Case cases[] = {
        {[] { AndroidCurrencyPurchaseJNI("dadaza130gems"); }, {"purchase", "dadaza130gems"}},
        {[] { AndroidPromptSupportEmailJNI(""); }, {"support mail"}},
        {[] { AndroidPromptShareJNI(""); }, {"share"}},
        {[] { AndroidPromptCouponJNI(""); }, {"coupon"}},
        {[] { AndroidLoadMopubAdsJNI(""); }, {"advertisement loaded"}},
        {[] { AndroidShowMopubAdsJNI(""); }, {"advertisement shown"}},
        {[] { AndroidShowUpdatePromptJNI("1.4.2"); }, {"update", "1.4.2"}},
        {[] { AndroidTapBackButtonJNI(""); }, {"back"}},
        {[] { AndroidAttemptFacebookLoginJNI(""); }, {"login"}},
        {[] { AndroidFacebookLogoutJNI(""); }, {"logout"}},
        {[] { AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"); },
         {"Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"}},
        {[] { AndroidGrabDataFromParseJNI(""); }, {"cloud data requested"}},
        {[] { AndroidRetryFacebookImageDownloadJNI("1001"); }, {"1001"}},
        {[] { AndroidRequestFriendsDataJNI(""); }, {"friends"}},
        {[] { AndroidSendEnergyToUserIdsJNI(""); }, {"send lives"}},
        {[] { AndroidSendMovesToUserIdsJNI(""); }, {"send moves"}},
        {[] { AndroidRequestEnergyFromUserIdsJNI(""); }, {"ask friends for lives"}},
        {[] { AndroidUseEnergyGiftJNI("req-1"); }, {"lives gift", "req-1"}},
        {[] { AndroidUseMovesGiftJNI("req-2"); }, {"moves gift", "req-2"}},
        {[] { AndroidAcceptEnergyRequestJNI("req-3", "1002"); }, {"req-3", "1002"}},
    };
    for (const Case& c : cases) {
        // Drops what earlier calls logged, so the count below belongs to this call alone.
        lines.clear();
        c.call();
        // Has to stop the test on failure, because the loop below reads the first line without
        // checking again.
        ASSERT_EQ(lines.size(), 1u) << c.texts[0];
        for (const std::string& text : c.texts) {
            EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
        }
    }
    // None of the calls above may write a cloud value, not even the one that asks for cloud data.
    EXPECT_FALSE(fs::exists(root / "data" / "cloud.plist"));
}
