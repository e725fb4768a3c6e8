/*
 * Runs HTTP transfers on one worker thread through a libcurl multi handle. send puts a Transfer in
 * the waiting list and wakes the worker, which moves it to the active map while a slot is free,
 * drives it, and posts the outcome to the main-thread queue. The waiting list and the stop flag
 * are shared under the mutex; the active map needs no lock because the worker alone uses it until
 * it has been joined. The multi handle is created before the worker starts and freed after it
 * ends.
 */
#include "engine/io/HttpClient.h"

#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace zen {

// Cuts at whichever of the two marks comes first, so "/a/b?k=1#x" gives "/a/b"; with neither mark
// the whole text is returned.
std::string loggableUrl(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}
namespace {

// More would only queue behind each other on a phone's link, and test servers have small backlogs.
constexpr std::size_t kMaxParallelTransfers = 4;
constexpr long kMaxRedirects = 5;
// The worker wakes for new requests through curl_multi_wakeup; this bounds an idle wait only.
constexpr int kIdlePollMs = 1000;
constexpr const char* kAllowedProtocols = "http,https";

void initialiseCurl()
{
    // A function-local static runs the global initialisation once, even if several clients are
    // constructed at the same time.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        log::error("http: libcurl failed to initialise: %s", curl_easy_strerror(result));
    }
}

// A line break inside a header would end it early and turn the remainder into a header line of its
// own.
bool hasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// One request with everything libcurl points into while it runs: body, header list, error buffer
// and the object itself as callback data. It must therefore keep its address, which is why it
// cannot be copied and is passed around by unique_ptr.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer(HttpRequest r, HttpClient::Callback c) : request(std::move(r)), callback(std::move(c)) {}
    ~Transfer()
    {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        // Freed after the easy handle, which refers to the list until its cleanup. A null list is
        // accepted.
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // body never exceeds the limit, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops the
    // transfer.
    if (bytes > transfer->request.maxBodyBytes - transfer->body.size()) {
        transfer->overLimit = true;
        return 0; // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// False when libcurl refused an option (for example a protocol list it does not know).
bool configure(Transfer& t)
{
    const HttpRequest& r = t.request;
    for (const auto& [name, value] : r.headers) {
        if (hasLineBreak(name) || hasLineBreak(value)) {
            log::warning("http: header \"%s\" of request \"%s\" holds a line break; dropped", name.c_str(),
                         r.tag.c_str());
            continue;
        }
        std::string line = name;
        line.append(": ").append(value);
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    CURL* e = t.easy;
    // After the first refused option the remaining calls are skipped, and start reports the
    // request as failed.
    bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    // Signals would hit whichever thread they like; the worker must not take them.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Lets libcurl refuse early when the server announces the length; receiveBody enforces the
    // limit when it does not.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, receiveBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
    if (r.method == HttpRequest::Method::Post) {
        // No "Expect: 100-continue" round trip for larger bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");
        ok = ok && curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
        // The explicit size lets the body contain NUL bytes. libcurl does not copy the data set by
        // the next option, so request.body must stay unchanged until the transfer ends.
        ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
    return ok;
}

HttpResponse responseOf(Transfer& t, CURLcode result)
{
    HttpResponse response;
    response.tag = t.request.tag;
    if (t.easy) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    }
    if (result == CURLE_OK) {
        // Success here concerns the transport alone: a 404 that arrives completely also has
        // succeeded set, so callers check statusCode as well.
        response.succeeded = true;
        response.body = std::move(t.body);
    } else if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else {
        // The buffer stays empty when libcurl had no details or the handle was never set up; the
        // generic text for the code is used then.
        response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    }
    return response;
}

} // namespace

struct HttpClient::Impl {
    explicit Impl(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> waiting; // guarded by mutex
    bool stopping = false;                         // guarded by mutex
    // Owned by the worker while it runs, by the destructor after it joined.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::thread worker;

    void run();
    void start(std::unique_ptr<Transfer> transfer);
    void collectFinished();
    void deliver(Transfer& transfer, CURLcode result);
};

void HttpClient::Impl::run()
{
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> starting;
        {
            // The lock covers just the stop check and the list moves, so send never waits for
            // libcurl's work.
            std::lock_guard lock(mutex);
            if (stopping) {
                return;
            }
            // Transfers picked in this round count as well: with 3 active and 5 waiting, one is
            // taken and 4 stay queued.
            while (active.size() + starting.size() < kMaxParallelTransfers && !waiting.empty()) {
                starting.push_back(std::move(waiting.front()));
                waiting.pop_front();
            }
        }
        for (auto& transfer : starting) {
            start(std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished();
        // A wakeup sent before this call is remembered and makes it return at once, so a request
        // queued since the lock was released is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

void HttpClient::Impl::start(std::unique_ptr<Transfer> transfer)
{
    transfer->easy = curl_easy_init();
    // On failure the transfer never enters active; its callback is told through the queue, and the
    // object is destroyed on return.
    if (!transfer->easy || !configure(*transfer) || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        deliver(*transfer, CURLE_FAILED_INIT);
        return;
    }
    CURL* easy = transfer->easy;
    active.emplace(easy, std::move(transfer));
}

void HttpClient::Impl::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Handle and result are copied out first, because removing the handle invalidates message.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi, easy);
        const auto found = active.find(easy);
        if (found == active.end()) {
            continue;
        }
        deliver(*found->second, result);
        // Destroys the Transfer and with it the easy handle, so this must follow both the removal
        // from multi and deliver, which still reads the handle.
        active.erase(found);
    }
}

void HttpClient::Impl::deliver(Transfer& transfer, CURLcode result)
{
    if (!transfer.callback) {
        return;
    }
    // The callback moves into the task, so its captures die on the main thread after it ran.
    queue.post(
        [callback = std::move(transfer.callback), response = responseOf(transfer, result)] { callback(response); });
}

HttpClient::HttpClient(MainThreadQueue& queue) : impl_(std::make_unique<Impl>(queue))
{
    initialiseCurl();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) {
        log::error("http: cannot create a libcurl multi handle; requests will fail");
        return;
    }
    // The thread holds a plain pointer to Impl, so the destructor has to join it before impl_ is
    // released.
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::HttpClient() : HttpClient(MainThreadQueue::shared()) {}

HttpClient::~HttpClient()
{
    // Without a multi handle no worker was started and send queued nothing, so there is nothing to
    // stop.
    if (!impl_->multi) {
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Cuts short a poll in progress, so the join need not wait for the idle timeout.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    // Handles leave multi before clear destroys them, and multi itself is cleaned up last.
    for (const auto& [easy, transfer] : impl_->active) {
        curl_multi_remove_handle(impl_->multi, easy);
    }
    impl_->active.clear();
    impl_->waiting.clear();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest request, Callback callback)
{
    auto transfer = std::make_unique<Transfer>(std::move(request), std::move(callback));
    // The failure also goes through the queue, so the callback does not run inside send.
    if (!impl_->multi) {
        impl_->deliver(*transfer, CURLE_FAILED_INIT);
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->waiting.push_back(std::move(transfer));
    }
    curl_multi_wakeup(impl_->multi);
}

HttpClient& HttpClient::shared()
{
    static HttpClient client;
    return client;
}

} // namespace zen
