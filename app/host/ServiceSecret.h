// The per-run secret of the desktop services: made once per process, carried by every service URL the program
// hands out (a "key" query parameter), and checked on every request, so that only this program's own calls get
// in; any other gets 403. Never logged: redact() takes it out of texts that are.
#pragma once

#include <string>

#include <httplib.h>

class ServiceSecret {
public:
    static constexpr const char* kParameter = "key";

    ServiceSecret() = delete;

    // 32 hex digits from the system's entropy, the same for the whole run.
    static const std::string& value();
    // The URL with the secret added to its query.
    static std::string addTo(const std::string& url);
    // "/SECRET/": the secret as the first segment of a path, for a base address that a client appends file
    // names to (a query would end up before them).
    static std::string pathPrefix();
    // Every request to `server` without the secret (in its query, or as its path's first segment) is answered 403
    // before it reaches a route.
    static void guard(httplib::Server& server);
    // The text with the secret replaced by "…".
    static std::string redact(std::string text);
};
