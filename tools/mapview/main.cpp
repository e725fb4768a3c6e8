// mapview: the level map alone, in a window or headless. Usage: mapview [flags], see --help.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "MapViewApplication.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/sdl/DesktopRunner.h"

namespace {

bool readLevel(const std::string& text, int& level)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol gives the largest long for a number that overflows, so the range test refuses that
    // too, and "7x" leaves end on the x. On failure level keeps its old value.
    if (text.empty() || *end != '\0' || value < 1 || value > 199) {
        return false;
    }
    level = static_cast<int>(value);
    return true;
}

bool readCount(const std::string& text, int most, int& count)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty test matters here: strtol reads empty text as 0, which is a valid count.
    if (text.empty() || *end != '\0' || value < 0 || value > most) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

void printUsage(const std::string& desktopFlags)
{
    std::printf("usage: mapview [flags]\n"
                "The level map alone; every call it makes of the game scene is printed as a JSON line.\n%s"
                "  --resources DIR    the built resource tree (default: this build's)\n"
                "  --data-dir DIR     where the progress is kept (default: a fresh folder under the system's\n"
                "                     temporary folder, so the player's own progress is never touched)\n"
                "  --highest N        open levels 1 to N, each won with one to three stars\n"
                "  --scroll-to N      show level N in the middle of the screen (default: where the map was\n"
                "                     left, else the next level to play)\n"
                "  --friends N        N made-up friends (0 to 12) with the desktop's portraits: three on the next\n"
                "                     level to play, the others a few levels apart below it\n",
                desktopFlags.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> rest;
    std::string error;
    std::optional<zen::DesktopOptions> options = zen::DesktopOptions::parse(argc, argv, rest, error);
    MapViewOptions view;
    view.resources = ZEN_MAPVIEW_RESOURCES;
    // An empty options is the one sign of failure. Each failed check sets error and resets
    // options, which ends the loop and skips the folder test, so the first problem found is the
    // one printed.
    for (std::size_t i = 0; options && i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (arg == "--help") {
            printUsage(zen::DesktopOptions::usage());
            return 0;
        }
        // A flag added here also needs its own branch below, since what the named branches leave
        // over is read as a level, for --highest or else --scroll-to.
        const bool known = arg == "--resources" || arg == "--data-dir" || arg == "--highest" || arg == "--scroll-to" ||
                           arg == "--friends";
        if (!known || i + 1 == rest.size()) {
            error = known ? arg + " needs a value" : "unknown argument " + arg;
            options.reset();
            break;
        }
        const std::string& value = rest[++i];
        if (arg == "--resources") {
            view.resources = value;
        } else if (arg == "--data-dir") {
            view.dataDir = value;
        } else if (arg == "--friends") {
            if (!readCount(value, MapViewOptions::kMostFriends, view.friends)) {
                error = "--friends needs a count from 0 to " + std::to_string(MapViewOptions::kMostFriends);
                options.reset();
            }
        } else if (!readLevel(value, arg == "--highest" ? view.highest : view.scrollTo)) {
            error = arg + " needs a level from 1 to 199";
            options.reset();
        }
    }
    if (options && !std::filesystem::is_directory(view.resources)) {
        error = "no folder " + view.resources;
        options.reset();
    }
    if (!options) {
        std::fprintf(stderr, "mapview: %s (see --help)\n", error.c_str());
        return 2;
    }
    // Noted before dataDir is filled in, because it later decides whether the folder is deleted;
    // one given with --data-dir is kept.
    const bool scratchData = view.dataDir.empty();
    if (scratchData) {
        // The process id keeps two runs at the same time apart. Ids are reused, so a folder left
        // by an earlier run under the same id is cleared first, or its progress would show up in
        // this one.
        view.dataDir = (std::filesystem::temp_directory_path() / ("mapview-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(view.dataDir);
    }
    options->title = "Zambora map";
    int status = 0;
    {
        // The inner block destroys the application, with its references to the scene and the map,
        // before the shared store is reset. The folder that holds the store's file goes last.
        MapViewApplication application(view);
        status = zen::runDesktop(application, *options);
    }
    zen::KeyValueStore::resetShared();
    if (scratchData) {
        std::error_code ignored;
        // With the error code a failed delete neither throws nor changes the exit status, which
        // stays the one runDesktop gave.
        std::filesystem::remove_all(view.dataDir, ignored);
    }
    return status;
}
