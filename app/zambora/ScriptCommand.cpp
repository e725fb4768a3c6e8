/*
 * Reads a script line in stages: the comment is cut off, the rest split on blanks, the first word
 * looked up in a table, and the arguments counted and then checked by readArguments. The count
 * comes first because readArguments and positionTokens index the tokens without checking that they
 * exist. Apart from the constant table nothing is kept between calls, and a bad line comes back as
 * a value with its reason, so the caller decides whether to go on.
 */
#include "app/zambora/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

using Op = ScriptCommand::Op;
using Tokens = std::vector<std::string>;

// The inverse of FrameClock::kFrameSeconds, so that "wait 2" runs 120 frames and moves that clock
// on by 2 s; the two must change together.
constexpr double kFramesPerSecond = 60;
constexpr const char* kPositionReason = "positions are fractions of the screen from 0 to 1";

// A run of blanks separates like a single one, so no token is empty. The carriage return counts as
// a blank, which lets lines ending in CR LF read the same. After the last token `end` is npos:
// substr stops at the end of the line and the next search ends the loop.
Tokens splitOnBlanks(const std::string& line)
{
    Tokens tokens;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string::npos) {
            return tokens;
        }
        const std::size_t end = line.find_first_of(" \t\r", at);
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Nothing unless the whole token is the number: "3.5" read as a whole number stops at the point
// and is refused.
template <typename Number>
std::optional<Number> numberToken(const std::string& token)
{
    Number value{};
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan" for floating types. A nan would pass the callers' range
    // checks, since every comparison with it is false.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// Needs tokens at `first` and `first + 1`. Both ends of the range are allowed, as 0 and 1 are the
// edges of the screen.
std::optional<zen::Vec2> positionTokens(const Tokens& tokens, std::size_t first)
{
    const std::optional<double> x = numberToken<double>(tokens[first]);
    const std::optional<double> y = numberToken<double>(tokens[first + 1]);
    if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) {
        return std::nullopt;
    }
    return zen::Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

ScriptLineError wrongArguments(const std::string& word, const char* usage)
{
    return {word + " takes " + usage};
}

// Optional arguments show as `least` below `most`: drag takes 4 or 5. `usage` ends the sentence
// that wrongArguments begins with "<word> takes".
struct Grammar {
    Op op;
    std::size_t least; // arguments after the word
    std::size_t most;
    const char* usage;
};

// Built at the first call and kept. A word with a new op also needs a case in readArguments and in
// ScriptDriver::execute.
const std::map<std::string, Grammar>& grammar()
{
    static const std::map<std::string, Grammar> words = {
        {"frames", {Op::Frames, 1, 1, "one whole number of frames"}},
        {"wait", {Op::Frames, 1, 1, "one number of seconds"}},
        {"press", {Op::Press, 2, 2, "a position X Y"}},
        {"move", {Op::Move, 2, 2, "a position X Y"}},
        {"release", {Op::Release, 2, 2, "a position X Y"}},
        {"cancel", {Op::Cancel, 2, 2, "a position X Y"}},
        {"tap", {Op::Tap, 2, 2, "a position X Y"}},
        {"drag", {Op::Drag, 4, 5, "two positions X1 Y1 X2 Y2 and maybe a number of steps"}},
        {"tap-target", {Op::TapTarget, 1, 1, "the id of a target"}},
        {"back", {Op::Back, 0, 0, "nothing"}},
        {"background", {Op::Background, 0, 0, "nothing"}},
        {"foreground", {Op::Foreground, 0, 0, "nothing"}},
        {"clock", {Op::Clock, 1, 1, "one number of seconds"}},
        {"screenshot", {Op::Screenshot, 1, 1, "one file name"}},
        {"state", {Op::State, 0, 0, "nothing"}},
        {"quit", {Op::Quit, 0, 0, "nothing"}},
        {"autoplay", {Op::Autoplay, 0, 2, "nothing, or \"level\" and maybe \"player\""}},
    };
    return words;
}

// Expects the count already checked against the grammar and command.op set. Token 0 is the word,
// so the arguments start at 1; fields an op does not use keep their defaults.
ScriptLine readArguments(const std::string& word, const Tokens& tokens, ScriptCommand command)
{
    switch (command.op) {
    case Op::Frames: {
        // "frames" and "wait" share one op, so the word decides how the number is read.
        if (word == "frames") {
            const std::optional<long long> frames = numberToken<long long>(tokens[1]);
            if (!frames || *frames < 0 || *frames > ScriptCommand::kMaxFrames) {
                return ScriptLineError{"frames takes a whole number from 0 to " +
                                       std::to_string(ScriptCommand::kMaxFrames)};
            }
            command.frames = static_cast<int>(*frames);
            return command;
        }
        const std::optional<double> seconds = numberToken<double>(tokens[1]);
        // 1,000,000 frames at 60 a second are about 16666.67 s; the message shows the whole
        // seconds.
        const double maxSeconds = ScriptCommand::kMaxFrames / kFramesPerSecond;
        if (!seconds || *seconds < 0 || *seconds > maxSeconds) {
            return ScriptLineError{"wait takes a number of seconds from 0 to " +
                                   std::to_string(static_cast<long long>(maxSeconds))};
        }
        // Rounded to the nearest frame: 0.02 s is 1.2 frames and runs 1, while 0.005 s is 0.3 and
        // runs none. The limit above keeps the result within an int.
        command.frames = static_cast<int>(std::lround(*seconds * kFramesPerSecond));
        return command;
    }
    case Op::Press:
    case Op::Move:
    case Op::Release:
    case Op::Cancel:
    case Op::Tap: {
        const std::optional<zen::Vec2> at = positionTokens(tokens, 1);
        if (!at) {
            return ScriptLineError{kPositionReason};
        }
        command.at = *at;
        return command;
    }
    case Op::Drag: {
        const std::optional<zen::Vec2> from = positionTokens(tokens, 1);
        const std::optional<zen::Vec2> to = positionTokens(tokens, 3);
        if (!from || !to) {
            return ScriptLineError{kPositionReason};
        }
        command.at = *from;
        command.to = *to;
        command.steps = ScriptCommand::kDefaultDragSteps;
        // Six tokens are the word, four coordinates and the number of steps.
        if (tokens.size() == 6) {
            const std::optional<long long> steps = numberToken<long long>(tokens[5]);
            if (!steps || *steps < 1 || *steps > ScriptCommand::kMaxDragSteps) {
                return ScriptLineError{"drag takes from 1 to " + std::to_string(ScriptCommand::kMaxDragSteps) +
                                       " steps"};
            }
            command.steps = static_cast<int>(*steps);
        }
        return command;
    }
    // Refused here so that the script gets an error line; FrameClock::moveWallClock only logs an
    // amount it refuses.
    case Op::Clock: {
        const std::optional<double> seconds = numberToken<double>(tokens[1]);
        if (!seconds || *seconds < 0 || *seconds > ScriptCommand::kMaxClockSeconds) {
            return ScriptLineError{"clock takes a number of seconds from 0 to " +
                                   std::to_string(static_cast<long long>(ScriptCommand::kMaxClockSeconds))};
        }
        command.seconds = *seconds;
        return command;
    }
    case Op::TapTarget:
    case Op::Screenshot: command.text = tokens[1]; return command;
    case Op::Back:
    case Op::Background:
    case Op::Foreground:
    case Op::State:
    case Op::Quit: return command;
    case Op::Autoplay:
        // The grammar checked only the count, so the words are checked here: "autoplay player" is
        // refused because "player" must follow "level". Without arguments the text stays empty,
        // which the driver takes as a single shot.
        if (tokens.size() > 1) {
            if (tokens[1] != "level" || (tokens.size() > 2 && tokens[2] != "player")) {
                return wrongArguments(word, "nothing, or \"level\" and maybe \"player\"");
            }
            command.text = tokens[1];
            command.asPlayer = tokens.size() > 2;
        }
        return command;
    }
    return command;
}

} // namespace

ScriptLine readScriptLine(const std::string& line)
{
    // Without a '#' find gives npos and substr keeps the whole line. The cut comes before the
    // split, so a file name or target id can hold neither '#' nor a blank.
    const Tokens tokens = splitOnBlanks(line.substr(0, line.find('#')));
    if (tokens.empty()) {
        return std::monostate{};
    }
    const std::string& word = tokens.front();
    const auto found = grammar().find(word);
    if (found == grammar().end()) {
        return ScriptLineError{"unknown command \"" + word + "\""};
    }
    const Grammar& rule = found->second;
    const std::size_t arguments = tokens.size() - 1;
    if (arguments < rule.least || arguments > rule.most) {
        return wrongArguments(word, rule.usage);
    }
    ScriptCommand command;
    command.op = rule.op;
    return readArguments(word, tokens, std::move(command));
}
