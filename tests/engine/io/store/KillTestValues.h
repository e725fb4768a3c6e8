// What the kill test's writer stores, shared by the writer and the checks.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zen::killtest {

inline constexpr const char* kCounterKey = "counter";
inline constexpr const char* kPayloadKey = "payload";

// A payload that spans several database pages and names its counter, so a torn write shows.
inline std::string payloadFor(long counter)
{
    const std::string unit = "<" + std::to_string(counter) + ">";
    std::string payload;
    while (payload.size() < 6000) {
        payload += unit;
    }
    return payload;
}

inline long counterOf(const std::optional<std::string>& stored)
{
    return stored ? std::strtol(stored->c_str(), nullptr, 10) : 0;
}

} // namespace zen::killtest
