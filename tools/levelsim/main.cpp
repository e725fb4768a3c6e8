// levelsim LEVEL.plist [--bubble-size D]: loads a level into the grid and plays the commands read from
// standard input, one JSON line each (see --help).
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "LevelSimulator.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"

namespace {

constexpr int badInputStatus = 2;
constexpr float defaultBubbleSize = 40.0f;

const char* const usage = R"(usage: levelsim LEVEL.plist [--bubble-size D]

Loads the "Bubbles" of a level property list into the grid and reads commands from standard input,
one per line; each prints one JSON object on one line (keys sorted, no spaces). Blank lines and lines
starting with # print nothing. KIND is a kind name (Red ... AnyOccupied) or its number.

  stick R C KIND          stick a shot of KIND 0-14 into the empty cell (R, C), flying straight up
  boost R C KIND DX DY    a Conie or KarlBoom arriving at the empty cell (R, C) with direction (DX, DY)
  undo                    take the last move back
  touch KIND X Y          would a shot of KIND 0-21 centred at (X, Y) stick, and where
  grid                    the occupied cells as [row, column, kind, flags]: 1 large centre, 2 ring

Positions are in the grid's own coordinates for a bubble size D (default 40), y growing upwards from
the lowest counted row. Anything else prints {"line":...,"op":"error"} and changes nothing.
A level file that cannot be read or parsed exits with status 2.
)";

struct Options {
    std::string levelPath;
    float bubbleSize = defaultBubbleSize;
    bool help = false;
};

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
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
            if (used != value.size() || !(options.bubbleSize > 0.0f) || !std::isfinite(options.bubbleSize)) {
                std::cerr << "levelsim: --bubble-size needs a positive number, not \"" << value << "\"\n";
                return std::nullopt;
            }
        } else if (argument.starts_with("-") || !options.levelPath.empty()) {
            std::cerr << "levelsim: unexpected argument \"" << argument << "\"\n";
            return std::nullopt;
        } else {
            options.levelPath = argument;
        }
    }
    if (!options.help && options.levelPath.empty()) {
        std::cerr << "levelsim: no level file given\n";
        return std::nullopt;
    }
    return options;
}

std::optional<zen::ValueMap> readLevel(const std::string& path)
{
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
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << usage;
        return badInputStatus;
    }
    if (options->help) {
        std::cout << usage;
        return 0;
    }
    const std::optional<zen::ValueMap> level = readLevel(options->levelPath);
    if (!level) {
        return badInputStatus;
    }
    LevelSimulator simulator(options->bubbleSize);
    simulator.load(*level);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const std::optional<std::string> json = simulator.execute(line)) {
            std::cout << *json << '\n' << std::flush;
        }
    }
    return 0;
}
