/*
 * Builds JSON lines for analytics events and host calls and appends them to a single file. The two
 * static builders only make text; append and appendHostCall stamp it with the wall seconds of the
 * engine's clock and pass it to appendLine, where the disk is touched. Nothing but the path is
 * kept between calls.
 */
#include "app/host/AnalyticsJournal.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

// Empty pieces are kept, so that keys and values hold their alternating places: "a,,b" gives "a",
// "" and "b", and "a," gives "a" and "".
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    // Without this an empty text would give one empty piece, and line() would write a "" key where
    // the parameters should be {}.
    if (text.empty()) {
        return pieces;
    }
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

AnalyticsJournal::AnalyticsJournal(std::string path) : path_(std::move(path)) {}

std::string AnalyticsJournal::line(long long time, const std::string& eventName, const std::string& parameters)
{
    std::string json =
        "{\"time\":" + std::to_string(time) + ",\"event\":" + zen::json::quoted(eventName) + ",\"parameters\":{";
    const std::vector<std::string> pieces = splitAtCommas(parameters);
    // Two pieces a round, a key and its value: "level number,12,mode" becomes "level
    // number":"12","mode":"".
    for (size_t i = 0; i < pieces.size(); i += 2) {
        if (i > 0) {
            json += ',';
        }
        json += zen::json::quoted(pieces[i]) + ':' +
                zen::json::quoted(i + 1 < pieces.size() ? pieces[i + 1] : std::string());
    }
    return json + "}}";
}

std::string AnalyticsJournal::hostCallLine(long long time, const std::string& direction, const std::string& call,
                                           const std::vector<std::string>& texts)
{
    std::string json = "{\"time\":" + std::to_string(time) + ",\"host\":" + zen::json::quoted(direction) +
                       ",\"call\":" + zen::json::quoted(call) + ",\"texts\":[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += (i > 0 ? "," : "") + zen::json::quoted(texts[i]);
    }
    return json + "]}";
}

bool AnalyticsJournal::append(const std::string& eventName, const std::string& parameters) const
{
    return appendLine(line(zen::Clock::current().wallSeconds(), eventName, parameters), "event \"" + eventName + "\"");
}

bool AnalyticsJournal::appendHostCall(const std::string& direction, const std::string& call,
                                      const std::vector<std::string>& texts) const
{
    return appendLine(hostCallLine(zen::Clock::current().wallSeconds(), direction, call, texts), call);
}

bool AnalyticsJournal::appendLine(const std::string& line, const std::string& what) const
{
    // The line break goes out in the same append as the line it ends.
    const std::string text = line + "\n";
    std::error_code error;
    // The error is dropped here because a folder that could not be made shows up in the append
    // below, which is logged.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    const bool written = zen::FileUtils::appendBytes(path_, text);
    if (!written) {
        zen::log::warning("AnalyticsJournal: could not append %s to %s", what.c_str(), path_.c_str());
    }
    return written;
}
