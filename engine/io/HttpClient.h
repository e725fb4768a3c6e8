// Asynchronous HTTP client: requests run on a worker thread, every response comes back on the main
// thread through the main-thread queue.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zen {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    std::string tag;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

struct HttpResponse {
    std::string tag;
    long statusCode = 0;    // 0 when no HTTP status was received
    bool succeeded = false; // transport completed and the whole body arrived within limits
    std::string error;      // empty on success
    std::string body;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient(); // finishes the request in flight, drops the rest
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Thread-safe to call; callback runs on the main thread (at a director frame's drain).
    void send(HttpRequest request, Callback callback);

    static HttpClient& shared();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
