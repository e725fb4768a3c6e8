/*
 * Cuts a command line into words and turns single words into values. Numbers go through
 * std::from_chars, which ignores the locale, and count only if the whole word was used up. A kind
 * is looked up in the name table first and read as an integer otherwise, and kindName goes the
 * opposite way through the same table.
 */
#include "CommandTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace CommandTokens {
namespace {

using BubbleType = BubbleGrid::BubbleType;

// The position of a name is its enumerator's value, from Red at 0 to AnyOccupied at 23, so the
// order must follow BubbleGrid::BubbleType.
constexpr const char* kindNames[] = {"Red",         "Orange",        "Yellow",        "Green",         "Blue",
                                     "Purple",      "RedTrapped",    "OrangeTrapped", "YellowTrapped", "GreenTrapped",
                                     "BlueTrapped", "PurpleTrapped", "WhiteTrapped",  "DoubleFish",    "GreyFish",
                                     "AimLine",     "TripleSwap",    "UndoLastMove",  "ExtraAmmo",     "Rainbow",
                                     "Conie",       "KarlBoom",      "Empty",         "AnyOccupied"};

} // namespace

// Runs of blanks count as one separator, and a line of blanks gives an empty list.
std::vector<std::string> splitOnBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t start = line.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t", start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    }
    return tokens;
}

std::optional<int> integerToken(const std::string& token)
{
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // "12x" stops at the x and is refused; so are an empty word, "+5" and a value too large for
    // int.
    if (error != std::errc() || end != token.data() + token.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> numberToken(const std::string& token)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite check. The range check comes
    // before the cast because converting a double beyond float's range, such as 1e39, is
    // undefined.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<BubbleType> kindToken(const std::string& token)
{
    const auto named = std::find(std::begin(kindNames), std::end(kindNames), token);
    const std::optional<int> value = named != std::end(kindNames)
                                         ? std::optional<int>(static_cast<int>(named - std::begin(kindNames)))
                                         : integerToken(token);
    // "GreyFish" and "14" give the same kind; a number has to pass this check before it is cast.
    if (!value || *value < BubbleGrid::Red || *value > BubbleGrid::AnyOccupied) {
        return std::nullopt;
    }
    return static_cast<BubbleType>(*value);
}

std::string kindName(BubbleType kind)
{
    // A value outside the table is written as its number instead of indexing past the names.
    const bool named = kind >= 0 && static_cast<std::size_t>(kind) < std::size(kindNames);
    return named ? kindNames[kind] : std::to_string(static_cast<int>(kind));
}

} // namespace CommandTokens
