// Runs an application on the desktop: opens the window (or an offscreen one when headless), gives the director
// a view of the window's size, drives the frame loop at 60 Hz, turns window events into touches, the back
// key and background/foreground, and writes a screenshot of the last frame when asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/ScreenProfile.h"
#include "engine/scene/Application.h"

namespace zen {

struct DesktopOptions {
    ScreenProfile profile = defaultScreenProfile();
    bool headless = false;
    int frames = 0; // 0: until the window closes (headless runs need a count)
    std::string screenshot;
    std::string title = "My Game";

    // Reads --headless, --frames N, --screenshot FILE and --size NAME; other arguments go to `rest` for the
    // program. Nothing, with the message in `error`, for a bad value.
    static std::optional<DesktopOptions> parse(int argc, char** argv, std::vector<std::string>& rest,
                                               std::string& error);
    // The lines --help prints for these flags.
    static std::string usage();
};

// Returns the process exit code: 0 after the last frame or a closed window, 1 when the window does not open
// or the application refuses to launch, 2 when the screenshot cannot be written.
int runDesktop(Application& application, const DesktopOptions& options);

} // namespace zen
