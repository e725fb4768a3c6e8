/*
 * Runs the remote configuration client against a local web server and checks which copy answers
 * each lookup: this run's download, the saved file of an earlier run, or neither. A test sets the
 * server's reply, starts a fetch and drains the main-thread queue until the fetch is handled, then
 * compares the lookups, the saved bytes, the log and the count of arrival notifications. The
 * client is a singleton, so a new run of the game is imitated by resetting it while the scratch
 * folder keeps its files. The reply has to be set before the fetch that should receive it.
 */
#include "game/meta/RemoteData.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/game/meta/RemoteFileServer.h"

using testing_remote::OfflinePort;
using testing_remote::RemoteFileServer;
using Location = RemoteData::RemoteDataLocation;

namespace {

// Wraps the entries of the outermost dictionary, so callers pass key and value pairs without a
// dict element of their own. The same string serves as the server's reply and as the expected
// saved file.
std::string plist(const std::string& dictionaryBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictionaryBody +
           "</dict></plist>\n";
}

// Overrides of level 3's bubbles, level 5's thresholds and shot count, and both app versions.
const std::string kGoodFile = plist(
    "<key>AppVersion</key><dict><key>Android</key><string>1.4.0</string><key>iOS</key><string>1.5.0</string></dict>"
    "<key>AlternateLevels</key><dict><key>LevelNumber_3</key><dict><key>Bubbles</key><array>"
    "<dict><key>BubbleTypeName</key><string>Red</string></dict></array></dict></dict>"
    "<key>PointThresholds</key><dict><key>LevelNumber_5</key><array><integer>400</integer><integer>800</integer>"
    "</array></dict>"
    "<key>InitialShotCounts</key><dict><key>LevelNumber_5</key><integer>31</integer></dict>");

// What every lookup answers, to compare whole states at once.
struct Answers {
    // The order matters: answers() and the constants below fill these five by position.
    Location level3, points5, shots5, android, ios;
    // Compares all five members, so one EXPECT_EQ also catches a lookup that changed when it
    // should not have.
    bool operator==(const Answers&) const = default;
};

// GoogleTest prints a failed comparison through this operator, which shows the lookup that differs
// by name.
std::ostream& operator<<(std::ostream& out, const Answers& a)
{
    return out << "level3 " << a.level3 << ", points5 " << a.points5 << ", shots5 " << a.shots5 << ", android "
               << a.android << ", ios " << a.ios;
}

// Expected after a good download in the same run, when the downloaded data takes precedence over
// the saved copy of it.
constexpr Answers kAllFresh{RemoteData::Fresh, RemoteData::Fresh, RemoteData::Fresh, RemoteData::Fresh,
                            RemoteData::Fresh};
// Expected when a run has no good download of its own but an earlier one left its file.
constexpr Answers kAllPersisted{RemoteData::Persisted, RemoteData::Persisted, RemoteData::Persisted,
                                RemoteData::Persisted, RemoteData::Persisted};
constexpr Answers kAllNowhere{RemoteData::Nowhere, RemoteData::Nowhere, RemoteData::Nowhere, RemoteData::Nowhere,
                              RemoteData::Nowhere};

// Gives each test its own writable folder, log and server, and puts the process-wide singletons
// back afterwards. Tests move between online, offline and a new run with useBase(), goOffline()
// and restart().
class RemoteDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
        // The queue is shared by the whole process, so work left over from another test would
        // otherwise run inside this one.
        zen::MainThreadQueue::shared().clear();
        data = RemoteData::getInstance();
        ASSERT_NE(data, nullptr);
        data->reset();
        useBase(server.url("/zamborabucket/"));
        // The observer stays registered across restart(), so arrivals counts over all the runs a
        // test imitates.
        zen::NotificationCenter::shared().addObserver(this, RemoteData::kArrivedNotification,
                                                      [this](zen::RefCounted*) { ++arrivals; });
    }
    void TearDown() override
    {
        // A held reply waits for release(), so finish() could not see the fetch end if this came
        // second.
        server.release();
        finish();
        // The observer captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        zen::NotificationCenter::shared().removeAllObservers(this);
        data->reset();
        zen::Settings::reset();
        zen::FileUtils::shared().reset();
    }

    // Sets the address the way a command line would, as "--set name=value". The first element
    // stands for the program name.
    static void useBase(const std::string& base)
    {
        const std::string setting = std::string(zen::Settings::kRemoteDataBaseUrl) + "=" + base;
        const char* argv[] = {"test", "--set", setting.c_str()};
        zen::Settings::applyArguments(3, argv);
    }

    // Runs the frame loop's queue until the fetch has been handled.
    void finish()
    {
        // Loops because a round of the queue may hold work other than the end of the fetch. A
        // round in which nothing arrives within 20 seconds fails the test instead of hanging it.
        while (data->isFetching()) {
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(testing_remote::kGenerousWait));
            zen::MainThreadQueue::shared().drain();
        }
    }
    void fetchAndFinish()
    {
        data->fetch();
        finish();
    }
    // A new run: nothing downloaded yet, the saved copy read again.
    void restart() { data->reset(); }
    void goOffline() { useBase(offline.url("/zamborabucket/")); }

    // Asks for just the levels that kGoodFile overrides: bubbles for level 3, thresholds and shot
    // count for level 5.
    Answers answers() const
    {
        return {data->haveAlternateLevel(3), data->haveAlternatePoints(5), data->haveAlternateShotCount(5),
                data->haveAndroidAppVersion(), data->haveiOSAppVersion()};
    }
    // The raw bytes on disk, read past RemoteData, so a test can tell a missing file from one with
    // other content.
    std::optional<std::string> savedCopy() const
    {
        return zen::FileUtils::shared().readBytes(data->persistedDataFilePath());
    }
    // True when one captured line contains the text; a text spread over two lines does not match.
    bool logged(const std::string& part) const
    {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Checks the values themselves, where answers() only tells in which copy they were found. The
    // location selects the copy to read, so the same values can be demanded of the download and of
    // the saved file.
    void expectGoodFileAt(Location location) const
    {
        const zen::ValueVector bubbles = data->getAlternateLevel(3, location);
        // Fatal, because the next line indexes the first bubble.
        ASSERT_EQ(bubbles.size(), 1U);
        EXPECT_EQ(zen::valueForKey(bubbles[0].asValueMap(), "BubbleTypeName").asString(), "Red");
        EXPECT_EQ(data->getAlternatePoints(5, location), (zen::ValueVector{400, 800}));
        EXPECT_EQ(data->getAlternateShotCount(5, location), 31);
        EXPECT_EQ(data->getAndroidVersionNumber(location), "1.4.0");
        EXPECT_EQ(data->getiOSVersionNumber(location), "1.5.0");
    }

    zen::testing::ScratchFolder scratch;
    zen::testing::LogCapture log;
    RemoteFileServer server;
    OfflinePort offline;
    RemoteData* data = nullptr;
    int arrivals = 0;
};

} // namespace

// The file name is joined to the base with exactly one slash, whether or not the base ends in one.
TEST_F(RemoteDataTest, DownloadsFromTheBucketBaseAddress)
{
    EXPECT_EQ(remoteDataUrlString(), server.url("/zamborabucket/ZRRemoteData.plist"));
    useBase(server.url("/elsewhere"));
    EXPECT_EQ(remoteDataUrlString(), server.url("/elsewhere/ZRRemoteData.plist"));
}

// Without a base address nothing is fetched: one log line for the run, however often the game becomes active.
TEST_F(RemoteDataTest, AnEmptyBaseAddressTurnsFetchingOffWithOneLogLine)
{
    useBase("");
    for (int activation = 0; activation < 3; ++activation) {
        data->fetch();
        EXPECT_FALSE(data->isFetching());
    }
    EXPECT_EQ(server.lastPath(), "") << "no request went out";
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) {
                                return line.find("the remote configuration is not fetched") != std::string::npos;
                            }),
              1);
    EXPECT_FALSE(data->lastFetchSucceeded());
    EXPECT_EQ(arrivals, 0);
}

// No saved file and a refused connection: the failure is logged, nothing is announced, and no file
// is created.
TEST_F(RemoteDataTest, FirstStartOfflineFindsNoOverrides)
{
    goOffline();
    fetchAndFinish();
    EXPECT_EQ(answers(), kAllNowhere);
    EXPECT_TRUE(data->getPersistedData().empty());
    EXPECT_FALSE(savedCopy().has_value());
    EXPECT_FALSE(data->lastFetchSucceeded());
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(logged("RemoteData: failed..."));
}

TEST_F(RemoteDataTest, AGoodDownloadIsSavedByteForByteAndAnnounced)
{
    server.reply(200, kGoodFile);
    data->fetch();
    // fetch() returns before the result is handled; that happens when finish() drains the queue,
    // so success is not yet reported here.
    EXPECT_TRUE(data->isFetching());
    EXPECT_FALSE(data->lastFetchSucceeded());
    finish();
    EXPECT_EQ(server.lastPath(), "/zamborabucket/ZRRemoteData.plist");
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(data->lastFetchSucceeded());
    EXPECT_EQ(savedCopy(), kGoodFile);
    EXPECT_EQ(answers(), kAllFresh);
    expectGoodFileAt(RemoteData::Fresh);
    // The saved copy is readable in the same run as the download, without a restart.
    EXPECT_EQ(data->getPersistedData().count("PointThresholds"), 1U);
    EXPECT_EQ(data->haveAlternatePoints(6), RemoteData::Nowhere);
    // Level 5 has thresholds and a shot count but no bubbles: an override in one category says
    // nothing about another.
    EXPECT_EQ(data->haveAlternateLevel(5), RemoteData::Nowhere);
}

TEST_F(RemoteDataTest, ALaterOfflineStartAnswersFromTheSavedCopy)
{
    server.reply(200, kGoodFile);
    fetchAndFinish();
    restart();
    goOffline();
    fetchAndFinish();
    EXPECT_FALSE(data->lastFetchSucceeded());
    // Still the one arrival of the first download; the failed fetch adds none.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(answers(), kAllPersisted);
    expectGoodFileAt(RemoteData::Persisted);
}

// Each case begins with good data downloaded and saved, gets one bad reply, and must find both
// copies unchanged.
TEST_F(RemoteDataTest, BadResponsesLeaveTheSavedCopyAndThisRunsDataAsTheyWere)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        RemoteFileServer::Shape shape;
        const char* reason;
    };
    // Two cases carry the complete good file: status 500 must be refused for its status alone, and
    // the short transfer because the server promised twice the bytes it sent. The latter checks
    // just the common log prefix as its reason.
    const Case cases[] = {
        {"not found", 404, "<html>Not Found</html>", RemoteFileServer::Shape::Whole, "HTTP status 404"},
        {"server error with a good file", 500, kGoodFile, RemoteFileServer::Shape::Whole, "HTTP status 500"},
        {"hotel login page", 200, "<html><body>Please sign in to the lobby network</body></html>",
         RemoteFileServer::Shape::Whole, "not a property-list dictionary"},
        {"empty body", 200, "", RemoteFileServer::Shape::Whole, "empty"},
        {"no content", 204, "", RemoteFileServer::Shape::Whole, "empty"},
        {"file cut in half", 200, kGoodFile.substr(0, kGoodFile.size() / 2), RemoteFileServer::Shape::Whole,
         "not a property-list dictionary"},
        {"array instead of a dictionary", 200, "<plist version=\"1.0\"><array><integer>1</integer></array></plist>",
         RemoteFileServer::Shape::Whole, "not a property-list dictionary"},
        {"transfer cut short", 200, kGoodFile, RemoteFileServer::Shape::CutShort, "RemoteData: failed... "},
    };
    server.reply(200, kGoodFile);
    fetchAndFinish();
    ASSERT_EQ(arrivals, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a reason logged by an earlier case could satisfy this one.
        log.lines.clear();
        server.reply(c.status, c.body, c.shape);
        fetchAndFinish();
        EXPECT_EQ(savedCopy(), kGoodFile);
        EXPECT_EQ(answers(), kAllFresh);
        expectGoodFileAt(RemoteData::Fresh);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(data->lastFetchSucceeded());
        EXPECT_TRUE(logged("RemoteData: failed...")) << ::testing::PrintToString(log.lines);
        EXPECT_TRUE(logged(c.reason)) << ::testing::PrintToString(log.lines);

        // The next run still starts from the last good file.
        restart();
        EXPECT_EQ(answers(), kAllPersisted);
        expectGoodFileAt(RemoteData::Persisted);
        // Downloads the good file again so that the next case starts from Fresh. That raises
        // arrivals to 2, hence the count is put back to 1.
        server.reply(200, kGoodFile);
        fetchAndFinish();
        arrivals = 1;
    }
}

TEST_F(RemoteDataTest, ASlowDownloadLeavesTheSavedCopyInUseUntilItFails)
{
    server.reply(200, kGoodFile);
    fetchAndFinish();
    restart();
    server.reply(200, kGoodFile, RemoteFileServer::Shape::HeldThenCutShort);
    data->fetch();
    // From here half the body has been sent and the server is waiting, so the checks below run in
    // the middle of a transfer.
    ASSERT_TRUE(server.waitUntilHolding());
    // Handles whatever is queued so far, to show that a partial body changes no answer.
    zen::MainThreadQueue::shared().drain();
    EXPECT_TRUE(data->isFetching());
    EXPECT_EQ(answers(), kAllPersisted);
    server.release();
    finish();
    EXPECT_EQ(answers(), kAllPersisted);
    EXPECT_EQ(savedCopy(), kGoodFile);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(logged("RemoteData: failed..."));
}

TEST_F(RemoteDataTest, AFileThatCannotBeSavedIsDroppedButTheDownloadCounts)
{
    server.reply(200, kGoodFile);
    // A directory at the file's own path makes the write fail.
    std::filesystem::create_directories(data->persistedDataFilePath());
    fetchAndFinish();
    EXPECT_TRUE(data->lastFetchSucceeded());
    // The download succeeded, yet without a saved file it is neither announced nor used for
    // lookups.
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(answers(), kAllNowhere);
    EXPECT_TRUE(logged("RemoteData: failed... could not write"));
}

TEST_F(RemoteDataTest, LookupsFallBackToTheSavedCopyPerCategory)
{
    // The saved copy of an earlier run has level 6's thresholds and an Android version.
    const std::string earlier = plist("<key>PointThresholds</key><dict><key>LevelNumber_6</key><array>"
                                      "<integer>1</integer></array></dict>"
                                      "<key>AppVersion</key><dict><key>Android</key><string>1.2</string></dict>");
    // Written after SetUp() has reset the client and still found, so the saved copy is read at a
    // lookup and not at the reset.
    scratch.write("writable/persistedRemoteData.plist", earlier);
    EXPECT_EQ(data->haveAlternatePoints(6), RemoteData::Persisted);
    EXPECT_EQ(data->haveAndroidAppVersion(), RemoteData::Persisted);
    EXPECT_EQ(data->getAndroidVersionNumber(RemoteData::Persisted), "1.2");
    EXPECT_EQ(data->haveAlternatePoints(5), RemoteData::Nowhere);

    // This run's file has level 5's thresholds, an empty shot-count category and no app version. It
    // becomes the saved copy, so whatever it lacks is found nowhere.
    const std::string fresh = plist("<key>PointThresholds</key><dict><key>LevelNumber_5</key><array>"
                                    "<integer>2</integer></array></dict>"
                                    "<key>InitialShotCounts</key><dict/>");
    server.reply(200, fresh);
    fetchAndFinish();
    EXPECT_EQ(data->haveAlternatePoints(5), RemoteData::Fresh);
    EXPECT_EQ(data->haveAlternatePoints(6), RemoteData::Nowhere);
    EXPECT_EQ(data->haveAndroidAppVersion(), RemoteData::Nowhere);
    EXPECT_EQ(data->haveAlternateShotCount(5), RemoteData::Nowhere);
}

// The file as a whole is a valid dictionary, so it is accepted and announced; the kind of each
// entry is judged at lookup. The version for iOS is text but sits outside AppVersion, so it does
// not count either.
TEST_F(RemoteDataTest, EntriesOfTheWrongKindCountAsNone)
{
    server.reply(200, plist("<key>AppVersion</key><dict><key>Android</key><integer>3</integer></dict>"
                            "<key>AlternateLevels</key><dict><key>LevelNumber_3</key><string>x</string></dict>"
                            "<key>PointThresholds</key><dict><key>LevelNumber_5</key><integer>9</integer></dict>"
                            "<key>InitialShotCounts</key><dict><key>LevelNumber_5</key><string>many</string></dict>"
                            "<key>iOS</key><string>misplaced</string>"));
    fetchAndFinish();
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(answers(), kAllNowhere);
}

// Only a non-empty array under the exact key Bubbles makes a layout. The entries try a missing
// key, a lower-case key, an empty array, a dictionary and a string.
TEST_F(RemoteDataTest, ALevelEntryWithoutBubblesIsNoAlternateLayout)
{
    const std::string entries[] = {
        "<dict/>",
        "<dict><key>bubbles</key><array><dict/></array></dict>",
        "<dict><key>Bubbles</key><array/></dict>",
        "<dict><key>Bubbles</key><dict><key>a</key><dict/></dict></dict>",
        "<dict><key>Bubbles</key><string>Red</string></dict>",
    };
    for (const std::string& level3 : entries) {
        SCOPED_TRACE(level3);
        restart();
        server.reply(200, plist("<key>AlternateLevels</key><dict><key>LevelNumber_3</key>" + level3 + "</dict>"));
        fetchAndFinish();
        EXPECT_EQ(data->haveAlternateLevel(3), RemoteData::Nowhere);
        // The saved copy of the same bytes answers the same on the next run.
        restart();
        EXPECT_EQ(data->haveAlternateLevel(3), RemoteData::Nowhere);
    }
}

// Two rounds of five lookups and one direct read must produce a single parse message, so the
// failed result has to be remembered and not parsed again.
TEST_F(RemoteDataTest, AnUnreadableSavedCopyReadsAsEmptyOnce)
{
    scratch.write("writable/persistedRemoteData.plist", "<plist><dict><key>Point");
    EXPECT_EQ(answers(), kAllNowhere);
    EXPECT_EQ(answers(), kAllNowhere);
    EXPECT_TRUE(data->getPersistedData().empty());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("property list") != std::string::npos; }),
              1);
}
