/*
 * Formats log messages and writes each line to a sink or stderr, and also to a file when one is
 * open. The printf-style functions are generated by a macro and pass through writeFormatted, which
 * builds the text and hands it to write. Sink and file share one mutex, while the minimum level is
 * an atomic read without it.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace zen::log {
namespace {

struct LogState {
    std::mutex mutex;
    Sink sink;
    std::FILE* file = nullptr;
};

LogState& state()
{
    // Constructed on first use, so logging from another file's static initializer finds a ready
    // state.
    static LogState instance;
    return instance;
}

std::atomic<LogLevel> gMinimum{LogLevel::Info};

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void writeFormatted(LogLevel level, const char* format, va_list args)
{
    // Filtering here saves the formatting work for dropped lines; write checks again for callers
    // that reach it directly.
    if (level < gMinimum.load()) {
        return;
    }
    va_list copy;
    // vsnprintf consumes its argument list, so measuring uses a copy and args stays usable for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        return;
    }
    // The extra byte holds the terminating zero: a 5-character message needs a buffer of 6, and
    // only the 5 go into the string.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    write(level, std::string(buffer.data(), static_cast<size_t>(length)));
}

} // namespace

void setMinimumLevel(LogLevel level)
{
    gMinimum.store(level);
}
LogLevel minimumLevel()
{
    return gMinimum.load();
}

bool setFile(const std::string& path)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is opened, so a failed open returns false and
    // leaves file logging off.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setSink(Sink sink)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void write(LogLevel level, const std::string& line)
{
    if (level < gMinimum.load()) {
        return;
    }
    LogState& s = state();
    // Held through the sink call and the file write, so lines from different threads do not mix. A
    // sink must not log or call setSink or setFile, because the mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(level, line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", levelName(level), line.c_str());
        // Flushed per line so that the lines already written survive a crash of the process.
        std::fflush(s.file);
    }
}

#define ZEN_LOG_FORWARD(name, level)                                                                                   \
    void name(const char* format, ...)                                                                                 \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        writeFormatted(level, format, args);                                                                           \
        va_end(args);                                                                                                  \
    }

ZEN_LOG_FORWARD(debug, LogLevel::Debug)
ZEN_LOG_FORWARD(info, LogLevel::Info)
ZEN_LOG_FORWARD(warning, LogLevel::Warning)
ZEN_LOG_FORWARD(error, LogLevel::Error)

#undef ZEN_LOG_FORWARD

} // namespace zen::log
