// Runs an application on the desktop: opens the window (or a hidden one when headless), gives the director
// a view of the window's size, drives the frame loop at 60 Hz, turns window events into touches, the back
// key and background/foreground, asks a frame driver (a script) after every frame, and writes a screenshot of
// the last frame when asked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/PlatformEvent.h"
#include "engine/platform/sdl/ScreenProfile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"

namespace zen {

struct DesktopOptions {
    ScreenProfile profile = defaultScreenProfile();
    bool headless = false;
    int frames = 0; // 0: until the window closes or the driver ends the run
    std::string screenshot;
    std::string title = "My Game";
    RendererChoice renderer = RendererChoice::Automatic;
    // Not owned. Asked after every frame; a headless run with a driver needs no frame count.
    FrameDriver* driver = nullptr;
    // Told of each window event just before it is delivered (a recorder of live play); none when empty.
    std::function<void(const PlatformEvent&)> onEvent;

    // Reads --headless, --frames N, --screenshot FILE, --size NAME and --renderer gl|software; other arguments go to
    // `rest` for the program. Nothing, with the message in `error`, for a bad value.
    static std::optional<DesktopOptions> parse(int argc, char** argv, std::vector<std::string>& rest,
                                               std::string& error);
    // False, with the message in `error`, for a run that would never end: headless without frames or driver.
    bool check(std::string& error) const;
    // The lines --help prints for these flags.
    static std::string usage();
};

// Returns the process exit code: 0 after the last frame or a closed window, 1 when the window does not open
// or the application refuses to launch, 2 when the screenshot cannot be written or the options fail check().
int runDesktop(Application& application, const DesktopOptions& options);

} // namespace zen
