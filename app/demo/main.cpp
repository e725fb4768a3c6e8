// zendemo: shows what the engine draws, in a window or headless. Usage: zendemo [flags], see --help.
#include <cstdio>
#include <string>
#include <vector>

#include "DemoApplication.h"
#include "engine/platform/sdl/DesktopRunner.h"

int main(int argc, char** argv)
{
    std::vector<std::string> rest;
    std::string error;
    std::optional<zen::DesktopOptions> options = zen::DesktopOptions::parse(argc, argv, rest, error);
    std::string resources = ZEN_DEMO_RESOURCES;
    for (std::size_t i = 0; options && i < rest.size(); ++i) {
        if (rest[i] == "--help") {
            std::printf("usage: zendemo [flags]\n%s  --resources DIR    pictures, fonts and emitters (default: the "
                        "test fixtures)\n",
                        zen::DesktopOptions::usage().c_str());
            return 0;
        }
        if (rest[i] == "--resources" && i + 1 < rest.size()) {
            resources = rest[++i];
        } else {
            error = "unknown argument " + rest[i];
            options.reset();
        }
    }
    if (!options) {
        std::fprintf(stderr, "zendemo: %s (see --help)\n", error.c_str());
        return 2;
    }
    options->title = "My Game";
    zen::DemoApplication application(resources);
    return zen::runDesktop(application, *options);
}
