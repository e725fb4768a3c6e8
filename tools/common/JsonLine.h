// One JSON object on one line, keys sorted, no spaces: the output format of the level tools.
#pragma once

#include <map>
#include <string>
#include <vector>

class JsonLine {
public:
    // value is JSON text already (a number, a list, null, ...).
    JsonLine& set(const std::string& key, std::string value);
    std::string text() const;

    static std::string number(long long value);
    static std::string boolean(bool value);
    static std::string string(const std::string& text);
    static std::string list(const std::vector<std::string>& items);
    static std::string numbers(const std::vector<int>& values);

private:
    std::map<std::string, std::string> fields;
};
