/*
 * Redeems coupon codes against a real HTTP server on the loopback address and checks what is
 * credited, logged and sent. The fixture points the endpoint setting at its own server and sets
 * known balances; a test then chooses the reply, redeems a code and calls finish, which runs the
 * main-thread queue until no redemption is pending. Only after that may balances be compared,
 * because the reply is handled from that queue. Failing exchanges are produced by holding the
 * reply past the time limit and by resetting the connection.
 */
#include "game/social/CouponRedeemer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "tests/engine/io/http/RefusingPort.h"
#include "tests/game/social/SocialTest.h"

namespace {

// An upper bound on each wait for the queue. A normal run returns as soon as something is queued,
// so the length costs time only when a reply never comes.
constexpr std::chrono::seconds kGenerousWait{20};

// The coupon endpoint on 127.0.0.1: answers with the reply the test set, or holds it until the test ends.
class CouponServer {
public:
    CouponServer()
    {
        // Runs on one of the server's own threads, so the fields it shares with the test are
        // touched only under mutex_.
        server_.Post("/redeem_coupon.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            lastBody_ = request.body;
            lastContentType_ = request.get_header_value("Content-Type");
            if (stall_) {
                // The wait gives up the lock while it sleeps, so reply and lastBody still work
                // during a stall. Only the destructor ends it; a later reply call does not release
                // a request already held.
                released_.wait(lock, [this] { return stopping_; });
            }
            response.status = status_;
            response.set_content(body_, "text/plain");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so endpoint is valid once the constructor
        // returns. The loop below waits until the server runs, so neither a request nor stop can
        // come too early.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~CouponServer()
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a handler between testing the flag and falling asleep cannot
            // miss the wake-up. Held handlers are released before the join, which would otherwise
            // wait for them forever.
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/redeem_coupon.php"; }
    // Call it before redeeming. The values stay in force for later requests until they are
    // replaced.
    void reply(int status, std::string body, bool stall = false)
    {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        stall_ = stall;
    }
    std::string lastBody()
    {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }
    std::string lastContentType()
    {
        std::lock_guard lock(mutex_);
        return lastContentType_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    int status_ = 200;
    std::string body_;
    bool stall_ = false;
    bool stopping_ = false;
    std::string lastBody_;
    std::string lastContentType_;
};

// A port on 127.0.0.1 that accepts one connection, reads the request and resets the connection.
class ResettingPort {
public:
    ResettingPort()
    {
        fd_ = zen::testing::bindLoopbackSocket(port_);
        // Listening starts before the thread does, so a client can connect even if accept has not
        // been reached yet.
        listen(fd_, 1);
        thread_ = std::thread([this] {
            const int connection = accept(fd_, nullptr, nullptr);
            // Negative when the destructor shuts the socket down before any client has connected.
            if (connection < 0) {
                return;
            }
            char buffer[512];
            [[maybe_unused]] const ssize_t read = recv(connection, buffer, sizeof buffer, 0);
            // Lingering switched on with zero seconds makes close drop the connection with a reset
            // instead of an orderly end, so the client sees an error rather than an empty reply.
            const linger reset{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            close(connection);
        });
    }
    ~ResettingPort()
    {
        // Wakes a thread still blocked in accept, so that the join below can return.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/redeem_coupon.php"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class CouponRedeemerTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        CouponRedeemer::reset();
        Economy::initialize();
        // Written after Economy::initialize so that these values stand: 2 lives leave room below
        // the limit of 5, and level 4 can be raised by a coupon.
        PersistHelper::persistData(PersistKeys::kEnergyCount, "2", false, false);
        PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, "4", false, false);
        useEndpoint(server.endpoint());
    }
    void TearDown() override
    {
        CouponRedeemer::reset();
        // Settings are shared by the whole process, so the endpoint of this fixture's server must
        // not remain for later tests.
        zen::Settings::reset();
        SocialTest::TearDown();
    }

    static void useEndpoint(const std::string& endpoint)
    {
        // Kept in a named string because argv holds only a pointer into it during the call.
        const std::string setting = std::string(zen::Settings::kCouponEndpoint) + "=" + endpoint;
        const char* argv[] = {"test", "--set", setting.c_str()};
        zen::Settings::applyArguments(3, argv);
    }
    static void finish()
    {
        while (CouponRedeemer::pending() > 0) {
            // A failed assertion leaves only this function, not the calling test, but it does end
            // a loop that would otherwise never finish.
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(kGenerousWait));
            zen::MainThreadQueue::shared().drain();
        }
    }
    struct Balances {
        int coins, gems, lives, level;
        bool operator==(const Balances&) const = default;
    };
    static Balances balances()
    {
        return {Economy::getSoftCurrencyCount(), Economy::getHardCurrencyCount(), Economy::getEnergyCount(),
                Level::highestUnlockedLevel()};
    }

    CouponServer server;
};

} // namespace

TEST_F(CouponRedeemerTest, ARedeemedCodeCreditsWhatTheReplyGrants)
{
    struct Case {
        int status;
        std::string body;
        Balances after;
        const char* log;
    };
    const Balances start{2000, 50, 2, 4};
    // The fields are coins, pearls, energy, a code that is only logged, and a level. Missing ones
    // count as 0, so "10,20" gives 2010 coins and 70 gems. Energy stops at 5, since 2 + 9 would be
    // 11; level 900 becomes 184, and level 2 does not lower 4. One trailing newline is accepted,
    // two are not. A bad field voids the whole reply: "500,-5" does not pay the 500. A status
    // other than 200 pays nothing, however good the body.
    const Case cases[] = {
        {200, "500,0,2", {2500, 50, 4, 4}, "received 500 coins, 0 pearls, 2 energy, 0 level"},
        {200, "0,0,0,77,15", {2000, 50, 2, 15}, "for code: 77"},
        {200, "10,20", {2010, 70, 2, 4}, "received 10 coins, 20 pearls"},
        {200, "0,0,9", {2000, 50, 5, 4}, "9 energy"},
        {200, "500,0,2\n", {2500, 50, 4, 4}, "received 500 coins"},
        {200, "0,0,0,1,900", {2000, 50, 2, 184}, "900 level number"},
        {200, "0,0,0,1,2", {2000, 50, 2, 4}, "2 level number"},
        {200, "redeem failed", start, "redeem failed"},
        {200, "redeem failed\n", start, "redeem failed"},
        {500, "<html><body>Internal Server Error</body></html>", start, "status 500"},
        {404, "500,0,2", start, "status 404"},
        {200, "-500", start, "field 1 is not a number of digits"},
        {200, "500,-5", start, "field 2 is not a number of digits"},
        {200, "99999999999", start, "field 1 is too large"},
        {200, "1,2,3,4,5,6", start, "more than 5 fields"},
        {200, "", start, "field 1 is not"},
        {200, "500,,2", start, "field 2 is not"},
        {200, "500 coins", start, "field 1 is not"},
        {200, "500,0,2\n\n", start, "field 3 is not"},
        {200, " 500", start, "field 1 is not"},
    };
    int next = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Each its own code: a code's grant is paid once.
        const std::string code = std::to_string(++next);
        // Grants from the previous case are stored, so the four balances go back to the start
        // values each time.
        PersistHelper::persistData(PersistKeys::kCoinCount, "2000", false, false);
        PersistHelper::persistData(PersistKeys::kPearlCount, "50", false, false);
        PersistHelper::persistData(PersistKeys::kEnergyCount, "2", false, false);
        PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, "4", false, false);
        server.reply(c.status, c.body);
        // A new capture for each case, so a message logged earlier cannot satisfy this one.
        zen::testing::LogCapture log;
        CouponRedeemer::redeemCoupon(code);
        finish();
        EXPECT_EQ(balances(), c.after);
        EXPECT_TRUE(log.contains(c.log)) << c.log;
    }
    // The server keeps only the newest request, so this is the body for the last code of the
    // table.
    EXPECT_EQ(server.lastBody(),
              "coupon_code=" + std::to_string(next) + "&installation_id=" + CouponRedeemer::installationId());
    EXPECT_EQ(server.lastContentType(), "application/x-www-form-urlencoded");
}

TEST_F(CouponRedeemerTest, ACouponUnlockingLevelsTellsTheScene)
{
    server.reply(200, "0,0,0,77,15");
    CouponRedeemer::redeemCoupon("7777777");
    finish();
    EXPECT_EQ(scene.events, (std::vector<std::string>{"coupon levels"}));
    // As with a level taken over from the cloud, the unlocked level no longer counts as a first
    // play.
    EXPECT_FALSE(Level::firstTimePlayingLevel(15));
}

TEST_F(CouponRedeemerTest, AStalledOrResetExchangeChangesNothing)
{
    const Balances start = balances();
    CouponRedeemer::Limits limits;
    // The server holds the reply until it is destroyed, so this limit of 300 ms is what ends the
    // first exchange.
    limits.totalTimeoutMs = 300;
    CouponRedeemer::setLimits(limits);
    // The held reply would pay 500 coins, so unchanged balances show that it was never credited.
    server.reply(200, "500,0,2", true);
    {
        zen::testing::LogCapture log;
        CouponRedeemer::redeemCoupon("1234567");
        finish();
        EXPECT_TRUE(log.contains("Coupons: failed..."));
    }
    ResettingPort reset;
    // The next redemption goes to the resetting port. The same code can be used again, because the
    // stalled attempt paid nothing.
    useEndpoint(reset.endpoint());
    {
        zen::testing::LogCapture log;
        CouponRedeemer::redeemCoupon("1234567");
        finish();
        EXPECT_TRUE(log.contains("Coupons: failed..."));
    }
    EXPECT_EQ(balances(), start);
}

TEST_F(CouponRedeemerTest, AnEnteredCodeIsCutToSevenCharactersAndEveryOtherThanADigitBecomesOne)
{
    struct Case {
        std::string entered, sent;
    };
    // The cut comes first: "ab12cd34" loses its 4, and the letters then become ones. Spaces are
    // replaced, not trimmed. Length is counted in characters, not bytes: three two-byte letters
    // give three ones and leave room for 1234. The literal is split so that the digits are not
    // read as part of the hex escape.
    const Case cases[] = {
        {"ab12cd34", "1112113"},
        {"1234567", "1234567"},
        {"12", "12"},
        {" 42 ", "1421"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9"
         "1234567",
         "1111234"},
    };
    // A refusal pays nothing, which is enough here because only the body that was sent matters.
    server.reply(200, "redeem failed");
    for (const Case& c : cases) {
        EXPECT_EQ(CouponRedeemer::cleanCode(c.entered), c.sent);
        EXPECT_TRUE(CouponRedeemer::attemptToRedeem(c.entered));
        finish();
        EXPECT_EQ(server.lastBody(), "coupon_code=" + c.sent + "&installation_id=" + CouponRedeemer::installationId());
    }
    EXPECT_FALSE(CouponRedeemer::attemptToRedeem(""));
    EXPECT_EQ(CouponRedeemer::pending(), 0);
}
