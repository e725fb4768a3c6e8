// Asynchronous HTTP client: requests run on a worker thread (several at a time), every response comes
// back on the main thread through the main-thread queue.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zen {

class MainThreadQueue;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    // http or https only; redirects are followed within those two.
    std::string url;
    // A header whose name or value holds a line break is dropped with a log line.
    std::map<std::string, std::string> headers;
    std::string body;
    std::string tag;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = std::size_t{8} * 1024 * 1024;
};

// The URL without its query and fragment, for log lines: queries may carry tokens and keys.
std::string loggableUrl(const std::string& url);

struct HttpResponse {
    std::string tag;
    long statusCode = 0;    // 0 when no HTTP status was received
    bool succeeded = false; // transport completed and the whole body arrived within limits
    std::string error;      // empty on success
    std::string body;       // empty unless succeeded, so a cut-short body is never mistaken for a whole one
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Responses are posted to queue (the process's queue unless a test brings its own).
    explicit HttpClient(MainThreadQueue& queue);
    HttpClient();
    // Aborts the requests in flight and drops the waiting ones; their callbacks never run. Callbacks are
    // destroyed on the thread that destroys the client, never on the worker.
    ~HttpClient();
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
