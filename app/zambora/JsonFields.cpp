/*
 * Builds the inside of an object in body_; the typed adders turn their value into JSON text and
 * leave the comma, the quoted key and the joining to addJson.
 */
#include "app/zambora/JsonFields.h"

#include <cmath>
#include <cstdio>

#include "engine/base/JsonText.h"

namespace {
// Below half the last decimal a fraction prints as 0, never as "-0.0000".
constexpr double kFractionZero = 0.00005;
} // namespace

JsonFields& JsonFields::addNumber(const std::string& key, long long value)
{
    return addJson(key, std::to_string(value));
}

JsonFields& JsonFields::addFraction(const std::string& key, double value)
{
    if (!std::isfinite(value)) {
        // JSON has no way to write NaN or infinity.
        return addJson(key, "null");
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(value) < kFractionZero ? 0.0 : value);
    return addJson(key, text);
}

JsonFields& JsonFields::addText(const std::string& key, const std::string& text)
{
    return addJson(key, zen::json::quoted(text));
}

JsonFields& JsonFields::addJson(const std::string& key, const std::string& json)
{
    // An empty body_ marks the first key, which takes no comma; a key added twice appears twice.
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += zen::json::quoted(key) + ':' + json;
    return *this;
}
