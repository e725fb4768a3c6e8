// Engine log: one line per event, to stderr and optionally to a file. Debug lines carry no behaviour.
// Thread-safe: the HTTP worker and decoders log too.
#pragma once

#include <functional>
#include <string>

namespace zen {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

void setMinimumLevel(LogLevel level);
LogLevel minimumLevel();

// Also appends every line to this file (empty path: stop writing to a file).
bool setFile(const std::string& path);

// Tests capture lines through a sink; it replaces stderr until cleared with an empty function.
using Sink = std::function<void(LogLevel, const std::string&)>;
void setSink(Sink sink);

void write(LogLevel level, const std::string& line);

[[gnu::format(printf, 1, 2)]] void debug(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void info(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void warning(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void error(const char* format, ...);

} // namespace log
} // namespace zen
