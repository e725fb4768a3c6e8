// Collects engine log lines for the duration of a test.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace zen::test {

// Routes log lines into a vector from construction until destruction, when an empty sink is set;
// the level is dropped. The sink's lambda holds this object's address, so copying is deleted.
class LogCapture {
public:
    LogCapture()
    {
        log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
};

} // namespace zen::test
