#include "app/host/LocalHttpServer.h"

#include "app/host/ServiceSecret.h"
#include "engine/base/Log.h"

LocalHttpServer::LocalHttpServer()
{
    // One request per connection, so that stopping never waits for a client that keeps its connection open.
    server_.set_keep_alive_max_count(1);
    ServiceSecret::guard(server_);
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

bool LocalHttpServer::start(const std::string& name)
{
    if (running()) {
        return true;
    }
    const int port = server_.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        zen::log::error("LocalHttpServer: %s cannot listen on 127.0.0.1", name.c_str());
        return false;
    }
    port_ = port;
    listenReturned_ = false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenReturned_ = true;
    });
    // A stop() that came before the accept loop runs would be missed, and the loop never end.
    while (!server_.is_running() && !listenReturned_) {
        std::this_thread::yield();
    }
    zen::log::info("LocalHttpServer: %s listens at http://127.0.0.1:%d/", name.c_str(), port_);
    return true;
}

void LocalHttpServer::stop()
{
    if (!running()) {
        return;
    }
    server_.stop();
    thread_.join();
    port_ = 0;
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return ServiceSecret::addTo("http://127.0.0.1:" + std::to_string(port_) + path);
}

std::string LocalHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + ServiceSecret::pathPrefix();
}
