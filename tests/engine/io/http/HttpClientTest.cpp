/*
 * Runs HttpClient against a real server on a loopback port and checks what each request hands
 * back. Tests mostly build a request with get() and send it with the callback from recorder(). The
 * finished response then waits in the MainThreadQueue until waitForResponses() drains it on the
 * test's own thread, where the callback files it under its tag. Server handlers run on other
 * threads, so what they share with a test is guarded by TestServer's mutex. The client is a local
 * of each test, so it is gone before the fixture's queue and server are torn down.
 */
#include "engine/io/HttpClient.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/MainThreadQueue.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/http/RefusingPort.h"
#include "tests/engine/io/http/ServerThread.h"

namespace zen {
namespace {

// Longer than the 10 second total timeout that get() sets, so a request that times out still
// delivers its response before the wait itself gives up.
constexpr std::chrono::seconds kGenerousWait{20};
// Must exceed kSmallLimit so that the limit trips. It also serves as a limit itself, which shows
// that a body of exactly the allowed size still passes.
constexpr std::size_t kBigBodyBytes = 5000;
constexpr std::size_t kSmallLimit = 1000;

// A server on 127.0.0.1 with the responses the client must cope with. "/stall" holds its connection
// until the test ends.
class TestServer {
public:
    TestServer()
    {
        server_.Get("/hello", [](const auto&, auto& res) { res.set_content("hello world", "text/plain"); });
        server_.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/fail", [](const auto&, auto& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/empty", [](const auto&, auto& res) { res.set_content("", "text/plain"); });
        server_.Get("/moved", [](const auto&, auto& res) { res.set_redirect("/hello"); });
        server_.Get("/big",
                    [](const auto&, auto& res) { res.set_content(std::string(kBigBodyBytes, 'b'), "text/plain"); });
        server_.Get("/bigchunked", [](const auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far, so the calls see 0, 500 and so on
                // up to 4500, and the one at 5000 ends the body. Chunked replies carry no
                // Content-Length, so the client can only find the excess while data arrives.
                if (offset >= kBigBodyBytes) {
                    sink.done();
                } else {
                    const std::string chunk(500, 'c');
                    sink.write(chunk.data(), chunk.size());
                }
                return true;
            });
        });
        // Promises 1000 bytes, sends 100, then closes.
        server_.Get("/short", [](const auto&, auto& res) {
            res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The second call comes with offset 100, and returning false there makes the
                // server drop the connection with 900 bytes still owed.
                if (offset == 0) {
                    const std::string part(100, 's');
                    sink.write(part.data(), part.size());
                    return true;
                }
                return false;
            });
        });
        server_.Get("/stall", [this](const auto&, auto& res) {
            std::unique_lock lock(mutex_);
            ++stallsEntered_;
            // Stalled handlers and waitForStalls() share this condition variable. Waking just one
            // waiter could pick another handler and leave the test asleep.
            changed_.notify_all();
            // The wait gives up the mutex while it blocks, so further stalls can enter and the
            // test can read the count.
            changed_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test may call lastPost(), so the copy
            // is made under the lock.
            std::lock_guard lock(mutex_);
            lastPost_ = req;
            res.set_content(req.body, "application/octet-stream");
        });
        // Binding before the accept loop starts makes the port known to url() at once. A failed
        // bind leaves a value that is not positive, which started() reports.
        port_ = server_.bind_to_any_port("127.0.0.1");
        running_.emplace(server_);
    }
    ~TestServer()
    {
        {
            // This body runs before any member is destroyed. Stalled handlers must be let go here,
            // because running_ then stops the server and joins its thread, which would hang while
            // a handler still waits.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool started() const { return port_ > 0; }

    bool waitForStalls(int count)
    {
        // Returns at once when enough stalls have already entered, and false after kGenerousWait.
        // The count never goes down, so a stall that has since been aborted by the client still
        // counts.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGenerousWait, [&] { return stallsEntered_ >= count; });
    }
    httplib::Request lastPost()
    {
        std::lock_guard lock(mutex_);
        return lastPost_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    int stallsEntered_ = 0;
    bool released_ = false;
    httplib::Request lastPost_;
    // Last, so the accept loop ends before anything its handlers use.
    std::optional<zen::testing::ServerThread> running_;
};

using zen::testing::RefusingPort;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()); }

    // Leaves the body limit at its default. Tests that need another limit or timeout change the
    // returned request before sending it.
    HttpRequest get(const std::string& path, const std::string& tag)
    {
        HttpRequest request;
        request.url = server.url(path);
        request.tag = tag;
        request.connectTimeoutMs = 3000;
        request.totalTimeoutMs = 10000;
        return request;
    }

    // Takes no lock, as the callbacks are expected on the thread that drains the queue. Tags must
    // differ within a test: a repeated one would overwrite its entry in responses but still add to
    // order.
    HttpClient::Callback recorder()
    {
        return [this](const HttpResponse& response) {
            responses[response.tag] = response;
            order.push_back(response.tag);
            callbackThreads.push_back(std::this_thread::get_id());
        };
    }

    // Drains the queue as the frame loop would until `count` responses came back.
    void waitForResponses(std::size_t count)
    {
        while (order.size() < count) {
            // One drain may deliver several responses, so the loop counts what was recorded. On a
            // timeout ASSERT_TRUE leaves this helper only, and the calling test carries on into
            // its own checks.
            ASSERT_TRUE(queue.waitForPending(kGenerousWait)) << "only " << order.size() << " responses";
            queue.drain();
        }
    }

    TestServer server;
    MainThreadQueue queue;
    std::map<std::string, HttpResponse> responses;
    std::vector<std::string> order;
    std::vector<std::thread::id> callbackThreads;
};

TEST_F(HttpClientTest, DeliversEveryOutcomeWithItsTagOnTheMainThread)
{
    // Here succeeded means that the whole body arrived within the limit, whatever the status: a
    // 404 succeeds, while "/short" fails with status 200. errorPart is looked at for failures
    // only.
    struct Case {
        const char* path;
        std::size_t maxBodyBytes;
        long status;
        bool succeeded;
        std::string body;
        const char* errorPart;
    };
    // A failed transfer must hand over an empty body, even though "/short" did deliver 100 bytes.
    // "/moved" expects the answer of "/hello", so redirects have to be followed.
    const Case cases[] = {
        {"/hello", kSmallLimit, 200, true, "hello world", ""},
        {"/missing", kSmallLimit, 404, true, "not here", ""},
        {"/fail", kSmallLimit, 500, true, "boom", ""},
        {"/empty", kSmallLimit, 200, true, "", ""},
        {"/moved", kSmallLimit, 200, true, "hello world", ""},
        {"/short", kSmallLimit, 200, false, "", "transfer closed"},
        {"/big", kSmallLimit, 200, false, "", "larger than 1000 bytes"},
        {"/bigchunked", kSmallLimit, 200, false, "", "larger than 1000 bytes"},
        {"/big", kBigBodyBytes, 200, true, std::string(kBigBodyBytes, 'b'), ""},
    };
    {
        HttpClient client(queue);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The index is the tag because "/big" occurs twice, with different limits, and its
            // path would not tell the two responses apart.
            HttpRequest request = get(cases[i].path, std::to_string(i));
            request.maxBodyBytes = cases[i].maxBodyBytes;
            client.send(std::move(request), recorder());
        }
        waitForResponses(std::size(cases));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.maxBodyBytes));
        // Checked first because operator[] would quietly insert a blank response for a tag that
        // never came back.
        ASSERT_EQ(responses.count(std::to_string(i)), 1U);
        const HttpResponse& response = responses[std::to_string(i)];
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.succeeded, c.succeeded);
        EXPECT_EQ(response.body, c.body);
        if (c.succeeded) {
            EXPECT_EQ(response.error, "");
        } else {
            EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
        }
    }
    for (std::thread::id id : callbackThreads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, NothingRunsBeforeTheMainThreadDrains)
{
    HttpClient client(queue);
    client.send(get("/hello", "first"), recorder());
    // Waiting shows that the response is ready without running its callback, so order must still
    // be empty until drain() is called.
    ASSERT_TRUE(queue.waitForPending(kGenerousWait));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.drain(), 1U);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(HttpClientTest, RefusedConnectionAndRefusedUrlsFailWithoutStatus)
{
    RefusingPort refusing;
    struct Case {
        std::string url;
        const char* errorPart;
    };
    // The parts leave out the first letter, so "Connect" and "connect" both match. An empty part
    // matches any text, which leaves the last case to the check that the error is not empty.
    const Case cases[] = {
        {refusing.url(), "onnect"},
        {"file:///etc/hostname", "rotocol"},
        {"ftp://127.0.0.1/", "rotocol"},
        {"not a url at all", ""},
    };
    HttpClient client(queue);
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.tag = c.url;
        client.send(std::move(request), recorder());
    }
    waitForResponses(std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const HttpResponse& response = responses[c.url];
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.statusCode, 0);
        EXPECT_FALSE(response.error.empty());
        EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(HttpClientTest, StalledServerTimesOutWithoutHoldingUpOtherRequests)
{
    HttpClient client(queue);
    HttpRequest stalled = get("/stall", "stalled");
    stalled.totalTimeoutMs = 300;
    client.send(std::move(stalled), recorder());
    // Makes sure the slow request is already held by the server. Otherwise "quick" finishing first
    // would not prove that it overtook a request under way.
    ASSERT_TRUE(server.waitForStalls(1));
    client.send(get("/hello", "quick"), recorder());
    waitForResponses(2);

    EXPECT_EQ(order, (std::vector<std::string>{"quick", "stalled"}));
    EXPECT_TRUE(responses["quick"].succeeded);
    const HttpResponse& timedOut = responses["stalled"];
    EXPECT_FALSE(timedOut.succeeded);
    EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;
    EXPECT_EQ(timedOut.body, "");
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders)
{
    testing::LogCapture warnings(LogLevel::Warning);
    std::string body;
    // Yields the bytes 0 to 250 over and over, including NUL, CR and LF. As 251 is prime, the
    // pattern does not line up with power-of-two buffers, so a repeated or shifted block shows up
    // in the comparison.
    for (int i = 0; i < 20000; ++i) {
        body += static_cast<char>(i % 251);
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server.url("/echo");
    request.tag = "post";
    request.body = body;
    // Sent as it stands, the last value would break into two header lines. Neither of the two
    // names may reach the server, and the single warning expected below matches that one dropped
    // header.
    request.headers = {
        {"Content-Type", "application/octet-stream"}, {"X-Zambora-Test", "yes"}, {"X-Smuggled", "a\r\nX-Injected: 1"}};
    {
        HttpClient client(queue);
        client.send(std::move(request), recorder());
        waitForResponses(1);
    }

    const httplib::Request received = server.lastPost();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.get_header_value("X-Zambora-Test"), "yes");
    EXPECT_EQ(received.get_header_value("Content-Type"), "application/octet-stream");
    EXPECT_FALSE(received.has_header("X-Smuggled"));
    EXPECT_FALSE(received.has_header("X-Injected"));
    EXPECT_EQ(warnings.lines.size(), 1U);
    EXPECT_TRUE(responses["post"].succeeded);
    EXPECT_EQ(responses["post"].body, body);
}

TEST_F(HttpClientTest, FormPostOfACouponArrives)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server.url("/echo");
    request.tag = "coupon";
    request.body = "coupon_code=ABC123";
    HttpClient client(queue);
    client.send(std::move(request), recorder());
    waitForResponses(1);
    const httplib::Request received = server.lastPost();
    // The server fills parameters from a body only when it is declared as form data. The request
    // sets no Content-Type, so this relies on the one added on the client's side.
    EXPECT_EQ(received.get_param_value("coupon_code"), "ABC123");
    EXPECT_EQ(received.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
}

// Records the thread its last copy dies on.
struct DeathWatch {
    // Must point to something that outlives every copy. Each death overwrites the value, so the
    // last one decides what the test sees, after the temporary passed to make_shared has written
    // too.
    std::thread::id* diedOn;
    ~DeathWatch() { *diedOn = std::this_thread::get_id(); }
};

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsInFlightAndDropsItsCallbacksHere)
{
    std::thread::id diedOn;
    {
        HttpClient client(queue);
        auto watch = std::make_shared<DeathWatch>(DeathWatch{&diedOn});
        HttpRequest stalled = get("/stall", "in flight");
        // Far longer than the test waits for anything, so this request cannot end by its own
        // timeout before the client is destroyed.
        stalled.totalTimeoutMs = 60000;
        client.send(std::move(stalled), [watch](const HttpResponse&) {});
        for (int i = 0; i < 6; ++i) {
            client.send(get("/stall", "waiting " + std::to_string(i)), [watch](const HttpResponse&) {});
        }
        // Leaves the callbacks as the sole owners. If the test kept its reference, the watch would
        // die with that variable and say nothing about the callbacks.
        watch.reset();
        // Asks for one stall of the seven, which leaves open how many the client has in flight and
        // how many still wait their turn.
        ASSERT_TRUE(server.waitForStalls(1));
    }
    // Aborted requests must not leave a response behind, since a later drain would run callbacks
    // for a client that is gone.
    EXPECT_EQ(queue.pending(), 0U);
    EXPECT_EQ(diedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, DeliveredCallbackDiesOnTheMainThread)
{
    std::thread::id diedOn;
    // Stays alive past the final check, so the callback has to be released by its delivery and not
    // by the client's destructor.
    HttpClient client(queue);
    auto watch = std::make_shared<DeathWatch>(DeathWatch{&diedOn});
    client.send(get("/hello", "hello"), [watch, this](const HttpResponse& r) { order.push_back(r.tag); });
    watch.reset();
    waitForResponses(1);
    EXPECT_EQ(diedOn, std::this_thread::get_id());
}

} // namespace
} // namespace zen
