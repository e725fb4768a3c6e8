// One JSON object on one line with its keys in the order they were added: the script driver's output, whose
// keys keep their places so that a script's output can be compared byte for byte.
#pragma once

#include <string>

class JsonFields {
public:
    JsonFields& addNumber(const std::string& key, long long value);
    // A fraction of the screen, four decimals; null when it is not a finite number.
    JsonFields& addFraction(const std::string& key, double value);
    JsonFields& addText(const std::string& key, const std::string& text);
    // `json` is JSON text already (a list, an object, true, ...).
    JsonFields& addJson(const std::string& key, const std::string& json);

    std::string text() const { return "{" + body_ + "}"; }

private:
    std::string body_;
};
