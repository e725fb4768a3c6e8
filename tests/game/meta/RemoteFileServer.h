// A web server on 127.0.0.1 that answers every GET with the reply the test set last, including bodies cut
// short and replies held until the test lets them go; and a port that refuses every connection (offline).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include <httplib.h>

#include "tests/engine/io/http/RefusingPort.h"
#include "tests/engine/io/http/ServerThread.h"

namespace testing_remote {

constexpr std::chrono::seconds kGenerousWait{20};

class RemoteFileServer {
public:
    enum class Shape {
        Whole,
        // Promises twice the body, sends it, then closes.
        CutShort,
        // Sends half the body, waits for release(), then closes without the rest.
        HeldThenCutShort,
    };

    RemoteFileServer()
    {
        server_.Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
        // One request per connection, so stopping never waits out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        running_.emplace(server_);
    }
    ~RemoteFileServer() { release(); }

    bool started() const { return port_ > 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void reply(int status, std::string body, Shape shape = Shape::Whole)
    {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        shape_ = shape;
        released_ = false;
    }
    // Lets a held reply finish.
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // Until a held reply has sent its first half.
    bool waitUntilHolding()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGenerousWait, [this] { return holding_; });
    }
    std::string lastPath()
    {
        std::lock_guard lock(mutex_);
        return lastPath_;
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response)
    {
        std::lock_guard lock(mutex_);
        lastPath_ = request.path;
        response.status = status_;
        const std::string body = body_;
        switch (shape_) {
        case Shape::Whole: response.set_content(body, "application/xml"); break;
        case Shape::CutShort:
            response.set_content_provider(body.size() * 2, "application/xml",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  sink.write(body.data(), body.size());
                                                  return true;
                                              }
                                              return false;
                                          });
            break;
        case Shape::HeldThenCutShort:
            response.set_content_provider(body.size(), "application/xml",
                                          [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  sink.write(body.data(), body.size() / 2);
                                                  std::unique_lock held(mutex_);
                                                  holding_ = true;
                                                  changed_.notify_all();
                                                  changed_.wait(held, [this] { return released_; });
                                                  return true;
                                              }
                                              return false;
                                          });
            break;
        }
    }

    httplib::Server server_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    int status_ = 404;
    std::string body_;
    Shape shape_ = Shape::Whole;
    bool holding_ = false;
    bool released_ = false;
    std::string lastPath_;
    // Last, so the accept loop ends before anything its handlers use.
    std::optional<zen::testing::ServerThread> running_;
};

using OfflinePort = zen::testing::RefusingPort;

} // namespace testing_remote
