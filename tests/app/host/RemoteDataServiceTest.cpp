// The desktop's remote-configuration bucket: the designer's file as it stands at each request, 404 without it,
// and the game's own fetch finding an edit made between two runs.
#include "app/host/RemoteDataService.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "game/meta/RemoteData.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

// Builds a property list with a single override, the shot count of level 5. The fetch test asks
// for that same level, so the two must change together.
std::string configuration(int shots)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>InitialShotCounts</key><dict><key>LevelNumber_5</key><integer>" +
           std::to_string(shots) + "</integer></dict>\n</dict>\n</plist>\n";
}

// Runs the service on a file that does not exist yet; starting must succeed all the same. If SetUp
// fails its check, the test body is skipped and the service is not used half started.
class RemoteDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_unique<RemoteDataService>(scratch.path("ZRRemoteData.plist"));
        ASSERT_TRUE(service->start());
    }
    // A file of the bucket, through its base address (which carries the run's secret), or by a bare path.
    httplib::Result get(const std::string& name, bool throughBase = true) const
    {
        const std::string base = service->baseUrl();
        const std::size_t pathStart = base.find('/', std::string("http://").size());
        httplib::Client client(base.substr(0, pathStart));
        return client.Get(throughBase ? base.substr(pathStart) + name : "/" + name);
    }

    zen::testing::ScratchFolder scratch;
    // Declared after the folder and therefore destroyed before it, so the service is gone when its
    // files are cleaned up.
    std::unique_ptr<RemoteDataService> service;
};

} // namespace

TEST_F(RemoteDataServiceTest, ServesTheFileAsItStandsAtEachRequest)
{
    EXPECT_EQ(service->baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    const struct {
        const char* name;
        std::function<void()> change;
        int status;
        // The steps build on each other and cannot be reordered freely: the folder in the last
        // step can take the file's name only because the step before removed the file. Going from
        // 31 to 7 shows that an earlier answer is not served again.
        std::string body;
    } steps[] = {
        {"missing", [] {}, 404, ""},
        {"written", [&] { scratch.write("ZRRemoteData.plist", configuration(31)); }, 200, configuration(31)},
        {"edited", [&] { scratch.write("ZRRemoteData.plist", configuration(7)); }, 200, configuration(7)},
        {"removed", [&] { std::filesystem::remove(scratch.path("ZRRemoteData.plist")); }, 404, ""},
        {"a folder", [&] { std::filesystem::create_directories(scratch.path("ZRRemoteData.plist")); }, 404, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const httplib::Result result = get(RemoteData::kFileName);
        // A request that got no answer gives an empty result, which must not be read for its
        // status.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, step.status);
        if (step.status == 200) {
            EXPECT_EQ(result->body, step.body);
        }
    }
    const httplib::Result other = get("secrets.plist");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    const httplib::Result stranger = get(RemoteData::kFileName, false);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 403) << "a request without the run's secret";
}

// What a designer does: edit the file, start the game again, and the next fetch carries the new number.
TEST_F(RemoteDataServiceTest, TheGamesFetchFindsTheDesignersEditInTheNextRun)
{
    zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
    // Fetch results are delivered through this shared queue, so callbacks left over from other
    // tests are dropped first.
    zen::MainThreadQueue::shared().clear();
    const std::string setting = std::string(zen::Settings::kRemoteDataBaseUrl) + "=" + service->baseUrl();
    const char* argv[] = {"zambora", "--set", setting.c_str()};
    zen::Settings::applyProgramDefaults(3, argv);
    RemoteData* data = RemoteData::getInstance();
    ASSERT_NE(data, nullptr);
    // The second round proves the point: after 31 has been fetched, only a new request can bring
    // 7.
    for (const int shots : {31, 7}) {
        SCOPED_TRACE(shots);
        data->reset(); // a new run
        scratch.write("ZRRemoteData.plist", configuration(shots));
        data->fetch();
        // The fetch completes when its queued callback is run here on the test's thread. Waiting
        // without draining would never end it. The 20 seconds turn a lost answer into a failure
        // instead of a hang.
        while (data->isFetching()) {
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(std::chrono::seconds(20)));
            zen::MainThreadQueue::shared().drain();
        }
        EXPECT_TRUE(data->lastFetchSucceeded());
        // The value must count as Fresh, so one kept from an earlier fetch is not enough.
        ASSERT_EQ(data->haveAlternateShotCount(5), RemoteData::Fresh);
        EXPECT_EQ(data->getAlternateShotCount(5, RemoteData::Fresh), shots);
    }
    // These three objects outlive the test and would otherwise carry its address, path and numbers
    // into the next one.
    data->reset();
    zen::Settings::reset();
    zen::FileUtils::shared().reset();
}
