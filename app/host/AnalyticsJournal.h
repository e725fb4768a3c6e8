// The desktop's analytics: each event appended to a file as one JSON line,
// {"time":1700000000,"event":"level started","parameters":{"level number":"12"}}, time from the engine's clock.
#pragma once

#include <string>

class AnalyticsJournal {
public:
    explicit AnalyticsJournal(std::string path);
    const std::string& path() const { return path_; }

    // parameters: keys and values alternating, joined by commas; a key without a value gets "".
    // False, with a log line, when the file cannot be written.
    bool append(const std::string& eventName, const std::string& parameters) const;

    // The JSON line for an event, without the line break.
    static std::string line(long long time, const std::string& eventName, const std::string& parameters);

private:
    std::string path_;
};
