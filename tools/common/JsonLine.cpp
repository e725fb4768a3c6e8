/*
 * Builds a JSON object as one line of text. set() collects values in a map and text() joins them
 * by key, so the order of the set() calls does not show.
 */
#include "JsonLine.h"

#include "engine/base/JsonText.h"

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
        if (out.size() > 1) {
            out += ',';
        }
        // string() is the member that quotes the key, not std::string; the value is added as it
        // stands.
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
    return zen::json::quoted(text);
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
