/*
 * Builds display texts from numbers and cuts texts into pieces. The number functions share one
 * stream-based template, and the duration and comma texts are assembled from its output.
 */
#include "game/base/Helpers.h"

#include <sstream>
#include <utility>

namespace {

constexpr long secondsPerDay = 86400;
constexpr long secondsPerHour = 3600;
constexpr long secondsPerMinute = 60;

template <typename Number>
std::string streamed(Number number)
{
    std::ostringstream out;
    out << number;
    return out.str();
}

} // namespace

std::string Helpers::itos(int number)
{
    return streamed(number);
}
std::string Helpers::ltos(long number)
{
    return streamed(number);
}
std::string Helpers::ftos(float number)
{
    return streamed(number);
}

std::string Helpers::timeStringForSeconds(long seconds)
{
    if (seconds == -1) {
        return "Time: 0m";
    }
    // Each remainder drops the larger units before dividing. 90061 gives 1 day, 3661 / 3600 = 1
    // hour, 61 / 60 = 1 minute and 1 second, so " 1d 1h 1m 1s".
    const long days = seconds / secondsPerDay;
    const long hours = (seconds % secondsPerDay) / secondsPerHour;
    const long minutes = (seconds % secondsPerHour) / secondsPerMinute;
    const long rest = seconds % secondsPerMinute;
    std::string text;
    const std::pair<long, const char*> parts[] = {{days, "d"}, {hours, "h"}, {minutes, "m"}, {rest, "s"}};
    for (const auto& [amount, unit] : parts) {
        if (amount != 0) {
            text.append(" ").append(ltos(amount)).append(unit);
        }
    }
    return text;
}

std::string Helpers::stringWithCommasFor(int number)
{
    if (number <= 0) {
        return "0";
    }
    const std::string digits = itos(number);
    std::string text;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        text += digits[i];
        const size_t remaining = count - 1 - i;
        // A comma goes in where a multiple of three digits is still to come: 1234567 gets one with
        // 6 left and one with 3 left. Testing for more than 0 prevents a trailing comma.
        if (remaining > 0 && remaining % 3 == 0) {
            text += ',';
        }
    }
    return text;
}

std::vector<std::string> Helpers::split(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}

std::vector<std::string>& Helpers::split(const std::string& text, char delimiter, std::vector<std::string>& into)
{
    std::istringstream in(text);
    std::string piece;
    // Pieces are added after whatever the vector already holds. "a,,b," split at commas adds "a",
    // "" and "b"; an empty text adds nothing.
    while (std::getline(in, piece, delimiter)) {
        into.push_back(piece);
    }
    return into;
}
