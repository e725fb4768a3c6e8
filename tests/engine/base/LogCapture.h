// Collects engine log lines for the lifetime of a test or of one block of it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace zen::testing {

class LogCapture {
public:
    // Lines below `minimum` are dropped, so a test can look at warnings alone.
    explicit LogCapture(LogLevel minimum = LogLevel::Debug)
    {
        log::setSink([this, minimum](LogLevel level, const std::string& line) {
            if (level >= minimum) {
                lines.push_back(line);
            }
        });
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

} // namespace zen::testing
