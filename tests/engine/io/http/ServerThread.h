// Runs the accept loop of a bound test server on a thread of its own, and ends it however soon it is stopped.
#pragma once

#include <atomic>
#include <thread>

#include <httplib.h>

namespace zen::testing {

class ServerThread {
public:
    explicit ServerThread(httplib::Server& server) : server_(server)
    {
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            loopReturned_ = true;
        });
        // The server ignores a stop() that comes before its loop runs, and the loop would then never end.
        while (!server_.is_running() && !loopReturned_) {
            std::this_thread::yield();
        }
    }
    ~ServerThread()
    {
        server_.stop();
        thread_.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

private:
    httplib::Server& server_;
    std::atomic<bool> loopReturned_ = false;
    std::thread thread_;
};

} // namespace zen::testing
