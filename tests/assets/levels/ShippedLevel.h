// A level file as shipped: the ordered list of the 184 file names and the reading of one file through the
// resource search, with whatever the reader logged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/model/Level.h"

namespace leveltest {

constexpr int levelCount = 184;

// Level n uses entry n - 1.
extern const std::array<const char*, levelCount> levelFileNames;

struct ShippedLevel {
    Level::LevelData data;
    zen::ValueMap file;
    std::vector<std::string> log;
};

// Reads "Levels/<name>.plist" of level `number` (1 to 184) through the search path of the assets folder.
ShippedLevel readShippedLevel(int number);

// Collects log lines for as long as it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace leveltest
