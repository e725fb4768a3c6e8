/*
 * Downloads friends' pictures from a loopback server and checks that they become textures, or are
 * asked for again when something goes wrong. A response arrives on the main-thread queue and, if
 * it is acceptable, starts a decode whose result comes through that queue as well, so tests call
 * finish before looking at FriendPictures. After a failure the downloader asks the host to send
 * the address again, up to a fixed number of times per friend. The downloader is a single shared
 * instance, which the fixture obtains and destroys around each test.
 */
#include "game/social/FacebookImageDownloader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "game/social/FriendPictures.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr std::chrono::seconds kGenerousWait{20};

std::string pngOf(int width, int height)
{
    zen::Image image = zen::Image::blank(width, height, false);
    return zen::png::encode(image).value_or(std::string());
}

// Friends' pictures and the ways a picture download goes wrong, served from 127.0.0.1.
class PictureServer {
public:
    PictureServer()
    {
        const std::string picture = pngOf(50, 50);
        serve("/ana.png", 200, picture, "image/png");
        serve("/missing.png", 404, "<html>not found</html>", "text/html");
        serve("/page.png", 200, "<html><body>Log in to see this picture</body></html>", "text/html");
        // Half of a valid PNG: the signature and header are intact, so the damage shows only
        // further into the data.
        serve("/truncated.png", 200, picture.substr(0, picture.size() / 2), "image/png");
        // 3 x 1,048,576 = 3,145,728 bytes, refused as a picture whatever they contain.
        serve("/huge.png", 200, std::string(std::size_t{3} << 20, 'x'), "image/png");
        // A valid PNG of few bytes, which fails only because 2000 pixels are too wide.
        serve("/wide.png", 200, pngOf(2000, 4), "image/png");
        // Registered without serve, so requests does not count it. It answers only once the
        // destructor sets stopping_, long after the client has given up.
        server_.Get("/stall.png", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return stopping_; });
            response.set_content("late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~PictureServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Held requests are let go before the server stops, or the join would wait for them.
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    void serve(const std::string& path, int status, std::string body, const char* type)
    {
        // Status and body are copied into the handler, since it runs after serve has returned. The
        // type is copied only as a pointer, so callers must pass a string that lives on, such as a
        // literal.
        server_.Get(path, [this, status, body, type](const httplib::Request&, httplib::Response& response) {
            ++requests_;
            response.status = status;
            response.set_content(body, type);
        });
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    // Atomic because the server's threads count while the test reads.
    std::atomic<int> requests_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

class FacebookImageDownloaderTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        downloader = FacebookImageDownloader::getInstance();
        FacebookImageDownloader::Limits limits;
        // Ends each attempt at the stalled address after 400 ms, so its five attempts take about
        // two seconds in total.
        limits.totalTimeoutMs = 400;
        downloader->setLimits(limits);
    }
    void TearDown() override
    {
        // The downloader goes first, then running decodes are waited for and their queued results
        // run, so nothing from this test is left on the shared queue for the next one.
        FacebookImageDownloader::destroyInstance();
        zen::TextureCache::shared().waitForDecodes();
        zen::MainThreadQueue::shared().drain();
        SocialTest::TearDown();
    }

    // Runs the main-thread queue until every download and decode has been handled.
    void finish()
    {
        // One pass may not be enough: handling a response can start a decode, which keeps the
        // count above zero until its own result has been drained.
        while (downloader->pending() > 0) {
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(kGenerousWait));
            zen::MainThreadQueue::shared().drain();
        }
    }
    int retriesAskedOfTheHost(const std::string& userId) const
    {
        int count = 0;
        for (const HostCall& call : host.calls) {
            // Adds 1 when both the name and the single argument match, so requests for other
            // friends are not counted.
            count += call == HostCall{"retryFacebookImageDownload", {userId}};
        }
        return count;
    }

    PictureServer server;
    FacebookImageDownloader* downloader = nullptr;
};

} // namespace

TEST_F(FacebookImageDownloaderTest, APictureBecomesTheFriendsTexture)
{
    // The free function works on the same shared downloader that the fixture set up, which is why
    // finish can wait for it.
    handleFacebookUserImageUrl(server.url("/ana.png"), "ana");
    finish();
    zen::Texture* picture = FriendPictures::textureForUserId("ana");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelsWide(), 50);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"picture ana"}));
    EXPECT_TRUE(host.calls.empty());
    // The texture cache does not keep friends' pictures; only FriendPictures does.
    EXPECT_EQ(picture->referenceCount(), 1u);
}

TEST_F(FacebookImageDownloaderTest, EveryWayADownloadFailsIsRetriedThreeTimesAndThenGivenUp)
{
    struct Case {
        const char* path;
    };
    const Case cases[] = {{"/missing.png"}, {"/page.png"}, {"/truncated.png"}, {"/huge.png"},
                          {"/stall.png"},   {"/wide.png"}, {"/nothing-here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Retries are counted per friend, so each address needs its own id to start from zero.
        const std::string friendId = std::string("friend") + c.path;
        // The first download, then one per address the host sends again.
        for (int attempt = 0; attempt < 1 + FacebookImageDownloader::kMaxRetries + 1; ++attempt) {
            // The host here only records the request, so the test sends the address again itself.
            // With three retries that makes five attempts: the first three failures ask the host,
            // the fourth and fifth must not.
            downloader->downloadImage(server.url(c.path), friendId);
            finish();
        }
        EXPECT_EQ(retriesAskedOfTheHost(friendId), FacebookImageDownloader::kMaxRetries);
        EXPECT_EQ(downloader->retriesAsked(friendId), FacebookImageDownloader::kMaxRetries);
        EXPECT_EQ(FriendPictures::textureForUserId(friendId), nullptr);
    }
    EXPECT_TRUE(scene.events.empty());
}

TEST_F(FacebookImageDownloaderTest, FriendsSharingAnAddressEachGetThePicture)
{
    // Both downloads are under way at once, so a shared address must not merge them into one
    // result for a single friend.
    downloader->downloadImage(server.url("/ana.png"), "ana");
    downloader->downloadImage(server.url("/ana.png"), "bo");
    finish();
    EXPECT_NE(FriendPictures::textureForUserId("ana"), nullptr);
    EXPECT_NE(FriendPictures::textureForUserId("bo"), nullptr);
    EXPECT_EQ(scene.events.size(), 2u);
}

TEST_F(FacebookImageDownloaderTest, AFriendWithAPictureIsNotDownloadedAgain)
{
    downloader->downloadImage(server.url("/ana.png"), "ana");
    finish();
    zen::Texture* first = FriendPictures::textureForUserId("ana");
    // This address would fail if it were fetched, and the server would count a second request. The
    // count of 1 shows that the friend's existing picture stops the download before it starts.
    downloader->downloadImage(server.url("/wide.png"), "ana");
    finish();
    EXPECT_EQ(FriendPictures::textureForUserId("ana"), first);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(FacebookImageDownloaderTest, NothingIsDeliveredOnceTheDownloaderIsGone)
{
    downloader->downloadImage(server.url("/ana.png"), "ana");
    downloader->downloadImage(server.url("/missing.png"), "bo");
    FacebookImageDownloader::destroyInstance();
    // Both responses still arrive on the queue; they find no downloader.
    for (std::size_t ran = 0; ran < 2;) {
        ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(kGenerousWait));
        // The drain returns how many tasks it ran, and the two responses may arrive together or
        // one after the other, so the loop adds them up to two.
        ran += zen::MainThreadQueue::shared().drain();
    }
    // A decode started by mistake would deliver its result here, before the checks that nothing
    // arrived.
    zen::TextureCache::shared().waitForDecodes();
    zen::MainThreadQueue::shared().drain();
    EXPECT_EQ(FriendPictures::size(), 0u);
    EXPECT_TRUE(scene.events.empty());
    EXPECT_TRUE(host.calls.empty());
    // The fixture's pointer still refers to the destroyed instance, so it is replaced with a new
    // one.
    downloader = FacebookImageDownloader::getInstance();
}

TEST_F(FacebookImageDownloaderTest, RetriesWithoutAFriendAskNothing)
{
    // Without a friend's id there is nobody to count retries for, so the host is not asked, and
    // the download below does not even reach the server.
    downloader->retryImageDownload("");
    downloader->downloadImage(server.url("/ana.png"), "");
    finish();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(server.requests(), 0);
}

// A small file may claim a huge picture (a 4096 x 4096 PNG of zeros is 65 KB): its header alone refuses it, and
// nothing is handed to the decoder.
TEST_F(FacebookImageDownloaderTest, APictureLargerThanTheLimitIsRefusedFromItsHeader)
{
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte header chunk, with the
    // width at offset 16 and the height at offset 20, each as four bytes with the highest first.
    std::string header = pngOf(8, 8).substr(0, 33);
    // The length is given because the text starts with zero bytes; 0x1000 is 4096.
    const std::string side = std::string("\x00\x00\x10\x00", 4); // 4096
    header.replace(16, 4, side);
    header.replace(20, 4, side);
    zen::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body = header + std::string(65000, '\0');
    // Passed in directly, without server or queue, so the result can be checked at once and no
    // call to finish is needed.
    downloader->handleResponse(response, server.url("/zeros.png"), "ana");
    EXPECT_EQ(downloader->pending(), 0u) << "no decode started";
    // The refusal counts as an ordinary failed download, so the first retry is asked for.
    EXPECT_EQ(retriesAskedOfTheHost("ana"), 1);
    EXPECT_EQ(FriendPictures::textureForUserId("ana"), nullptr);
}
