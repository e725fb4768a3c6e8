// levelsim LEVEL.plist | --level N --resources DIR, [--bubble-size D] [--shots N] [--seed N]: loads a level into
// the grid and the shot queue and plays the commands read from standard input, one JSON line each (see --help).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLevels.h"
#include "LevelSimulator.h"
#include "ScratchFolder.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/model/Level.h"

namespace {

// Returned for bad arguments and for a level that cannot be loaded. A refused command does not use
// it: it is answered with a JSON line and the run goes on.
constexpr int badInputStatus = 2;
constexpr float defaultBubbleSize = 40.0f;
// Applies to level files only, since a game level brings its own initialShotCount.
constexpr int defaultShotCount = 20;
// Jitter draws are kept apart from the rules' even when both come from one seed.
constexpr std::uint64_t jitterStream = 0x6a69747465727321ULL;

// Goes to standard output for --help and to standard error after the list of bad arguments. The
// default size 40, the 20 shots and the status 2 are written out in the text, so a change to the
// constants above has to be made here as well.
const char* const usage = R"(usage: levelsim LEVEL.plist [--bubble-size D] [--shots N] [--seed N]
       levelsim --level N --resources DIR [--bubble-size D] [--shots N] [--seed N]

Loads the "Bubbles" of a level property list into the grid, or the game's level N as the game loads
it from the resource folder DIR (its "Levels/" and "ConfigData/"), and fills the shot queue with the
colours in the grid: N shots with --shots, else the level's own shot count (game levels) or 20.
Then reads commands from standard input, one per line; each prints one JSON object on one line (keys
sorted, no spaces). Blank lines and lines starting with # print nothing. KIND is a kind name (Red ...
AnyOccupied) or its number. --seed makes every random choice (the queue's colours) repeatable;
without it they differ from run to run.

  stick R C KIND          stick a shot of KIND 0-14 into the empty cell (R, C), flying straight up
  boost R C KIND DX DY    a Conie or KarlBoom arriving at the empty cell (R, C) with direction (DX, DY)
  fire R C                the loaded shot into the empty cell (R, C), flying straight up: stuck, or a
                          Conie or KarlBoom hit, then the queue moves on; printed as stick prints a move,
                          with "stuck" (the kind stuck, a Rainbow's colour, null if none) and "queue";
                          a cell that nothing would hold (no neighbour and not row 0) is refused
  queue                   the shots, loaded last, as {"op":"queue","shots":[...]}
  swap N                  the player's swap of 2, or 3 with Triple Swap; prints "queue"
  push KIND               load the boost shot KIND (Rainbow, Conie or KarlBoom); prints "queue"
  undo                    take the last move back; after a fire the shot returns ("queue" is printed);
                          one step deep: a second undo is refused with "nothing to undo"
  touch KIND X Y          would a shot of KIND 0-21 centred at (X, Y) stick, and where
  grid                    the occupied cells as [row, column, kind, flags]: 1 large centre, 2 ring

Positions are in the grid's own coordinates for a bubble size D (default 40), y growing upwards from
the lowest counted row. Anything else prints {"line":...,"op":"error","reason":...} and changes
nothing; the reason says what is wrong, as "cell 3,4 is occupied" or "unknown kind red".
Bad arguments are each named on standard error, then this usage once; they exit with status 2, as do a
level file that cannot be read or parsed and a game level that is not playable.
)";

// What the command line asked for. An empty levelPath or resources means the argument was not
// given, while the optional fields keep "not given" apart from a real 0, so --shots 0 and --seed 0
// both count as choices.
struct Options {
    std::string levelPath;
    std::optional<int> levelNumber;
    std::string resources;
    float bubbleSize = defaultBubbleSize;
    std::optional<int> shotCount;
    std::optional<std::uint64_t> seed;
    bool help = false;
};

// A whole number within [lowest, highest], or nothing with a message added to errors.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& option, const std::string& value, Number lowest, Number highest,
                                  std::vector<std::string>& errors)
{
    Number number{};
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars skips no spaces and accepts no plus sign, and it reports a number too big for the
    // type as an error. Comparing end with the end of the text refuses a number with something
    // after it: "12x" stops at the x.
    if (error != std::errc() || end != value.data() + value.size() || number < lowest || number > highest) {
        errors.push_back(option + " needs a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", not \"" + value + "\"");
        return std::nullopt;
    }
    return number;
}

// Every argument is looked at, so that one run names all that is wrong before the usage.
std::optional<Options> parseOptions(int argc, char** argv, std::vector<std::string>& errors)
{
    Options options;
    // A flag that needs a value but stands last fails the i + 1 < argc test of its branch, falls
    // through to the dash test and is reported as unexpected. Otherwise the next argument is taken
    // as the value whatever it looks like, so "--shots --seed" complains that "--seed" is no
    // number.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--bubble-size" && i + 1 < argc) {
            const std::string value = argv[++i];
            std::size_t used = 0;
            try {
                options.bubbleSize = std::stof(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The length test refuses "40px", of which stof reads only two characters. NaN fails
            // every comparison, so asking for "not greater than zero" catches it where "zero or
            // less" would let it through, and isfinite refuses "inf".
            if (used != value.size() || !(options.bubbleSize > 0.0f) || !std::isfinite(options.bubbleSize)) {
                errors.push_back("--bubble-size needs a positive number, not \"" + value + "\"");
            }
        } else if (argument == "--shots" && i + 1 < argc) {
            options.shotCount = wholeNumber(argument, argv[++i], 0, BubbleGrid::cellCount, errors);
        } else if (argument == "--level" && i + 1 < argc) {
            options.levelNumber = wholeNumber(argument, argv[++i], 1, Level::kLastLevel, errors);
        } else if (argument == "--resources" && i + 1 < argc) {
            options.resources = argv[++i];
        } else if (argument == "--seed" && i + 1 < argc) {
            options.seed = wholeNumber<std::uint64_t>(argument, argv[++i], 0, UINT64_MAX, errors);
        } else if (argument.starts_with("-") || !options.levelPath.empty()) {
            errors.push_back("unexpected argument \"" + argument + "\"");
        } else {
            options.levelPath = argument;
        }
    }
    // Errors come before help, so --help beside a bad argument still ends with status 2. Help in
    // turn comes before the checks on the level source, so it works alone.
    if (!errors.empty()) {
        return std::nullopt;
    }
    if (options.help) {
        return options;
    }
    // Equal sides mean both sources or neither: --level 5 with a file gives true == true, and no
    // source at all gives false == false.
    if (options.levelNumber.has_value() == !options.levelPath.empty()) {
        errors.push_back("give a level file or --level N, one of the two");
    } else if (options.levelNumber.has_value() == options.resources.empty()) {
        // Exactly one source is known here, so this catches --level without a folder (true ==
        // true) and a file with a folder (false == false).
        errors.push_back("--level and --resources go together");
    }
    return errors.empty() ? std::optional(options) : std::nullopt;
}

std::optional<zen::ValueMap> readLevel(const std::string& path)
{
    // The error code keeps absolute from throwing, so a path that cannot be resolved ends in the
    // same message as a file that cannot be read.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::optional<std::string> bytes =
        error ? std::nullopt : zen::FileUtils::shared().readBytes(absolute.string(), zen::plist::kMaxBytes);
    if (!bytes) {
        std::cerr << "levelsim: cannot read " << path << "\n";
        return std::nullopt;
    }
    zen::Value root = zen::plist::parse(*bytes, path);
    if (root.type() != zen::Value::Type::Map) {
        std::cerr << "levelsim: " << path << " is not a property list with a dictionary at its root\n";
        return std::nullopt;
    }
    return std::move(root.asValueMap());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> errors;
    const std::optional<Options> options = parseOptions(argc, argv, errors);
    if (!options) {
        for (const std::string& error : errors) {
            std::cerr << "levelsim: " << error << "\n";
        }
        std::cerr << usage;
        return badInputStatus;
    }
    if (options->help) {
        std::cout << usage;
        return 0;
    }
    // Both generators have to be in place before load, which fills the queue with random colours.
    // They share the seed but not the stream, so extra jitter draws leave the rules' sequence as
    // it was.
    if (options->seed) {
        zen::Random::installRules(std::make_unique<zen::SeededRandom>(*options->seed));
        zen::Random::installJitter(std::make_unique<zen::SeededRandom>(*options->seed, jitterStream));
    }
    // Built before the simulator, so it is destroyed after it, on the early returns as well.
    const ScratchFolder scratch("levelsim");
    LevelSimulator simulator(options->bubbleSize);
    if (options->levelNumber) {
        const std::optional<Level::LevelData> level = GameLevels::useResources(options->resources, "levelsim")
                                                          ? GameLevels::playableLevel(*options->levelNumber, "levelsim")
                                                          : std::nullopt;
        if (!level) {
            return badInputStatus;
        }
        simulator.load(*level, options->shotCount.value_or(level->initialShotCount));
    } else {
        const std::optional<zen::ValueMap> level = readLevel(options->levelPath);
        if (!level) {
            return badInputStatus;
        }
        simulator.load(*level, options->shotCount.value_or(defaultShotCount));
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // getline removes only the newline, so input with Windows line ends would keep a carriage
        // return at the end of each command.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const std::optional<std::string> json = simulator.execute(line)) {
            // Flushed after every answer, so a program driving this through pipes can read the
            // reply before it sends the next command.
            std::cout << *json << '\n' << std::flush;
        }
    }
    return 0;
}
