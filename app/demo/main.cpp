// zendemo: shows what the engine draws, in a window or headless. Usage: zendemo [flags], see --help.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoApplication.h"
#include "engine/platform/sdl/DesktopRunner.h"

// A bad command line does not return at once: it fills error and resets options, which ends the
// loop, skips the later checks and leads to the single error exit with code 2. Help returns 0;
// otherwise the result is that of runDesktop.
int main(int argc, char** argv)
{
    std::vector<std::string> rest;
    std::string error;
    std::optional<zen::DesktopOptions> options = zen::DesktopOptions::parse(argc, argv, rest, error);
    std::string resources =
        std::filesystem::is_directory(ZEN_DEMO_GAME_RESOURCES) ? ZEN_DEMO_GAME_RESOURCES : ZEN_DEMO_FIXTURES;
    for (std::size_t i = 0; options && i < rest.size(); ++i) {
        // Arguments are read in order, so an unknown one before --help ends in the error instead
        // of the usage text.
        if (rest[i] == "--help") {
            std::printf("usage: zendemo [flags]\n%s  --resources DIR    the game's resource tree or a folder of "
                        "render fixtures\n                     (default: the build's resource tree, else the "
                        "fixtures)\n",
                        zen::DesktopOptions::usage().c_str());
            return 0;
        }
        if (rest[i] == "--resources") {
            if (i + 1 == rest.size()) {
                error = "--resources needs a folder";
                options.reset();
            } else {
                // Steps over the folder so that it is not read as a flag. When the flag is
                // repeated, the last folder counts.
                resources = rest[++i];
            }
        } else {
            error = "unknown argument " + rest[i];
            options.reset();
        }
    }
    if (options && !options->check(error)) {
        options.reset();
    }
    // Tested after the loop, so it covers the built-in default as well as a folder from the
    // command line.
    if (options && !std::filesystem::is_directory(resources)) {
        error = "no folder " + resources;
        options.reset();
    }
    if (!options) {
        std::fprintf(stderr, "zendemo: %s (see --help)\n", error.c_str());
        return 2;
    }
    options->title = "My Game";
    zen::DemoApplication application(resources);
    return zen::runDesktop(application, *options);
}
