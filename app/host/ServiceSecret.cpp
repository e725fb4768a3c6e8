/*
 * Makes one random key per process, adds it to outgoing URLs, demands it of requests to a guarded
 * server and cuts it out of texts. The other methods get the key from value(), so they agree on it
 * without a set-up call.
 */
#include "app/host/ServiceSecret.h"

#include "engine/base/Random.h"

namespace {
constexpr int kForbidden = 403;
} // namespace

const std::string& ServiceSecret::value()
{
    // A function-local static is initialised once even when several threads arrive together.
    static const std::string secret = zen::randomHex(32);
    return secret;
}

std::string ServiceSecret::addTo(const std::string& url)
{
    return url + (url.find('?') == std::string::npos ? "?" : "&") + kParameter + "=" + value();
}

std::string ServiceSecret::pathPrefix()
{
    return "/" + value() + "/";
}

namespace {

// Compared whole, in time independent of where a wrong key differs.
bool matches(const std::string& given)
{
    const std::string& secret = ServiceSecret::value();
    unsigned difference = given.size() == secret.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size() && i < secret.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
    }
    return difference == 0;
}

std::string firstPathSegment(const std::string& path)
{
    if (path.empty() || path[0] != '/') {
        return {};
    }
    // "/abc/x.png" gives end 4 and so "abc"; "/abc" has no second slash and gives an empty text,
    // so a key in the path must be followed by a slash.
    const std::size_t end = path.find('/', 1);
    return end == std::string::npos ? std::string() : path.substr(1, end - 1);
}

} // namespace

void ServiceSecret::guard(httplib::Server& server)
{
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!matches(request.get_param_value(kParameter)) && !matches(firstPathSegment(request.path))) {
            response.status = kForbidden;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

std::string ServiceSecret::redact(std::string text)
{
    const std::string& secret = value();
    // The search goes on from the mark just put in, which holds no hex digits and so cannot start
    // a new match.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), "\xE2\x80\xA6");
    }
    return text;
}
