/*
 * Builds a JSON object as text from values that are already JSON themselves. The static helpers
 * turn numbers, booleans, strings and lists into such values, set stores them by key, and text
 * joins them. Only keys are quoted and escaped in text, so a plain string must pass through string
 * before it is set.
 */
#include "JsonLine.h"

#include <cstdio>

JsonLine& JsonLine::set(const std::string& key, std::string value)
{
    // Setting a key again replaces its value.
    fields[key] = std::move(value);
    return *this;
}

std::string JsonLine::text() const
{
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        // The length is 1 while only the opening brace is there, so the first field gets no comma.
        if (out.size() > 1) {
            out += ',';
        }
        out += string(key) + ':' + value;
    }
    return out + '}';
}

std::string JsonLine::number(long long value)
{
    return std::to_string(value);
}

std::string JsonLine::boolean(bool value)
{
    return value ? "true" : "false";
}

std::string JsonLine::string(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string JsonLine::list(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1) {
            out += ',';
        }
        out += item;
    }
    return out + ']';
}

std::string JsonLine::numbers(const std::vector<int>& values)
{
    std::vector<std::string> items;
    for (const int value : values) {
        items.push_back(number(value));
    }
    return list(items);
}
