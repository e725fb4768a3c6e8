// The desktop's analytics: each event appended to a file as one JSON line,
// {"time":1700000000,"event":"level started","parameters":{"level number":"12"}}, and every call between the game
// and the desktop host as a line of its own; time from the engine's clock. Main thread only.
#pragma once

#include <string>
#include <vector>

class AnalyticsJournal {
public:
    explicit AnalyticsJournal(std::string path);
    const std::string& path() const { return path_; }

    // parameters: keys and values alternating, joined by commas; a key without a value gets "".
    // False, with a log line, when the file cannot be written.
    bool append(const std::string& eventName, const std::string& parameters) const;

    // A call between the game and its host, by its name on the host activity:
    // {"time":1700000000,"host":"request","call":"androidIAB","texts":["dadaza130gems"]}; `direction` is
    // "request" (game to host) or "callback" (host to game).
    bool appendHostCall(const std::string& direction, const std::string& call,
                        const std::vector<std::string>& texts) const;

    // The JSON line for an event, without the line break.
    static std::string line(long long time, const std::string& eventName, const std::string& parameters);
    static std::string hostCallLine(long long time, const std::string& direction, const std::string& call,
                                    const std::vector<std::string>& texts);

private:
    bool appendLine(const std::string& line, const std::string& what) const;

    std::string path_;
};
