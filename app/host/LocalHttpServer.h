// An HTTP server of the desktop services: listens on 127.0.0.1 on a port the system picks, answers on its own
// threads, and stops with its owner. Routes are added before start(). Only requests that carry the run's
// secret (ServiceSecret) reach a route; url() adds it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <httplib.h>

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return server_; }

    // False, with a log line, when no port could be bound.
    bool start(const std::string& name);
    void stop();
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:port" + path, with the run's secret in the query.
    std::string url(const std::string& path) const;
    // "http://127.0.0.1:port/SECRET/": a base address that names are appended to.
    std::string baseUrl() const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenReturned_ = false;
    int port_ = 0;
};
