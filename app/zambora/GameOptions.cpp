/*
 * Turns the command line into a GameOptions in two passes: the desktop runner's parser goes first,
 * then the loop reads what is in rest as pairs of flag and value, --help standing alone. The first
 * bad flag ends the parse with a message and no options, so a caller does not get a half-filled
 * set. A flag given twice keeps its last value. The check that involves two flags waits until the
 * loop is over, so their order does not matter.
 */
#include "app/zambora/GameOptions.h"

#include <charconv>

#include "app/zambora/FrameClock.h"
#include "game/model/Level.h"

namespace {

// True only when the whole text is the number. from_chars stops at the first character that does
// not fit: "12x" reads as 12, but stop falls short of end. Empty text, a leading plus and overflow
// are refused too.
template <typename Number>
bool readWhole(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

std::optional<GameOptions> GameOptions::parse(const std::vector<std::string>& arguments,
                                              const std::string& defaultResources, std::string& error)
{
    // The pointers borrow the strings of `arguments`, which must stay unchanged while argv is in
    // use.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    std::vector<std::string> rest;
    std::optional<zen::DesktopOptions> desktop =
        zen::DesktopOptions::parse(static_cast<int>(argv.size()), argv.data(), rest, error);
    if (!desktop) {
        return std::nullopt;
    }
    GameOptions options;
    options.desktop = *desktop;
    options.resources = defaultResources;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& flag = rest[i];
        if (flag == "--help") {
            options.help = true;
            continue;
        }
        const bool takesValue = flag == "--level" || flag == "--data-dir" || flag == "--resources" ||
                                flag == "--seed" || flag == "--clock" || flag == "--script" || flag == "--record";
        if (!takesValue) {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
        // Checked before ++i below, which would otherwise step past the end when the flag comes
        // last.
        if (i + 1 == rest.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = rest[++i];
        if (flag == "--level") {
            // 0 is refused because it is the field's default and means the map.
            if (!readWhole(value, options.level) || options.level < 1 || options.level > Level::kLastLevel) {
                error = "--level needs a level from 1 to " + std::to_string(Level::kLastLevel);
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            // Unsigned, so "-1" does not read as a number and no range check is needed.
            std::uint64_t seed = 0;
            if (!readWhole(value, seed)) {
                error = "--seed needs a whole number from 0";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (flag == "--clock") {
            std::int64_t seconds = 0;
            if (!readWhole(value, seconds) || seconds < 0 || seconds > FrameClock::kLatestSecond) {
                error =
                    "--clock needs whole seconds since 1970, from 0 to " + std::to_string(FrameClock::kLatestSecond);
                return std::nullopt;
            }
            // The number flags have refused empty text by now. For the flags below, an empty field
            // means "not given", so an empty value would silently undo the flag.
            options.clockStart = seconds;
        } else if (value.empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--resources") {
            options.resources = value;
        } else if (flag == "--record") {
            options.record = value;
        } else {
            // Only --script is left here; a flag added to takesValue without a branch of its own
            // would be taken for a script.
            options.script = value;
        }
    }
    if (!options.record.empty() && !options.script.empty()) {
        error = "--record writes live play; a --script run has its script already";
        return std::nullopt;
    }
    return options;
}

// The ranges and defaults in this text are written by hand; keep them in step with parse().
std::string GameOptions::usage()
{
    return "usage: zambora [flags]\n" + zen::DesktopOptions::usage() +
           "  --level N          jumps straight into a level, 1 to 184 (default: the map)\n"
           "  --data-dir DIR     where the game keeps the player's progress (default $XDG_DATA_HOME/zambora)\n"
           "  --resources DIR    the resource tree (default: the build's)\n"
           "  --settings FILE    a property list of settings\n"
           "  --set KEY=VALUE    one setting (remoteDataBaseUrl, couponEndpoint, hostActivityClass); also\n"
           "                     store=complete|fail|cancel and remoteData=FILE for the desktop's services\n"
           "  --seed N           seeds the shot colours and the visual jitter, for repeatable runs\n"
           "  --clock SECONDS    the wall clock's start (seconds since 1970, up to the end of the year 9999); it then\n"
           "                     moves 1/60 s a frame\n"
           "  --script FILE      runs the commands of FILE (- for standard input) and prints JSON lines\n"
           "  --record FILE      writes the touches, back key and background/foreground of live play to FILE as a\n"
           "                     script that replays it (the flags to replay with are in its first line)\n"
           "  --help             this text\n";
}
