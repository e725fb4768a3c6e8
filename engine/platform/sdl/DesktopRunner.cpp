/*
 * Runs an application in an SDL window with a fixed time step. The command line becomes
 * DesktopOptions, which are checked before anything is opened; then the window, the director's
 * view and the audio engine are set up, in that order, before the application launches. Each pass
 * of the loop delivers the polled events, steps the director by one tick, renders its draw list,
 * takes screenshots and presents. Touches and keys go through the director's input queue, while
 * background and foreground events call the application directly.
 */
#include "engine/platform/sdl/DesktopRunner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlAudioEngine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"

namespace zen {

namespace {

constexpr double kTick = 1.0 / 60; // the game counts some motions per frame, so the loop always ticks at 60 Hz
constexpr int kMaxLagTicks = 4;    // after a stall, drop the lost time instead of rushing to catch up

// Each touch is reported as pointer 0. `quit` is only ever set here, so later events of the same
// batch cannot undo it.
void deliver(const PlatformEvent& event, Application& application, bool& quit)
{
    Director& director = Director::shared();
    switch (event.kind) {
    case PlatformEvent::Kind::TouchBegan:
        director.getInputQueue().pushTouch(TouchPhase::Began, 0, Vec2(event.x, event.y));
        break;
    case PlatformEvent::Kind::TouchMoved:
        director.getInputQueue().pushTouch(TouchPhase::Moved, 0, Vec2(event.x, event.y));
        break;
    case PlatformEvent::Kind::TouchEnded:
        director.getInputQueue().pushTouch(TouchPhase::Ended, 0, Vec2(event.x, event.y));
        break;
    case PlatformEvent::Kind::TouchCancelled:
        director.getInputQueue().pushTouch(TouchPhase::Cancelled, 0, Vec2(event.x, event.y));
        break;
    case PlatformEvent::Kind::BackKey:
        // One event stands for a whole key press, so press and release are queued together.
        director.getInputQueue().pushKey(KeyCode::Back, true);
        director.getInputQueue().pushKey(KeyCode::Back, false);
        break;
    case PlatformEvent::Kind::Background: application.applicationDidEnterBackground(); break;
    case PlatformEvent::Kind::Foreground: application.applicationWillEnterForeground(); break;
    case PlatformEvent::Kind::Quit: quit = true; break;
    }
}

// Reads the frame back from the window, so it belongs after render and before present.
bool writeScreenshot(const SdlWindow& window, const std::string& path)
{
    // A screenshot may name a folder of its own under the build tree; make it rather than lose the picture.
    std::error_code ignored;
    // An error here is ignored because the write below then fails and is logged; a bare file name
    // has an empty parent path and needs no folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::optional<Image> frame = window.readPixels();
    if (!frame || !png::writeFile(*frame, path)) {
        log::error("desktop: cannot write the screenshot %s", path.c_str());
        return false;
    }
    log::info("desktop: screenshot written to %s", path.c_str());
    return true;
}

} // namespace

// Starts after the program name. Arguments it does not recognise are passed on in `rest`, in their
// order, for the caller to judge; a bad value stops the parse with a text in `error`.
std::optional<DesktopOptions> DesktopOptions::parse(int argc, char** argv, std::vector<std::string>& rest,
                                                    std::string& error)
{
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            // A value such as "12x" leaves `end` at the x and is refused, text without digits is
            // refused too, and the upper limit keeps the cast to int exact.
            if (*end != '\0' || frames <= 0 || frames > 10'000'000) {
                error = "--frames needs a positive whole number";
                return std::nullopt;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue) {
            const std::optional<ScreenProfile> profile = screenProfileNamed(argv[++i]);
            if (!profile) {
                error = std::string("unknown --size ") + argv[i];
                return std::nullopt;
            }
            options.profile = *profile;
        } else if (arg == "--frames" || arg == "--screenshot" || arg == "--size") {
            // Reached only when the option is the last argument, since the branches above need a
            // value after it.
            error = arg + " needs a value";
            return std::nullopt;
        } else {
            rest.push_back(arg);
        }
    }
    return options;
}

bool DesktopOptions::check(std::string& error) const
{
    // Without a window there is nobody to close it, so a frame count or a driver has to end the
    // run.
    if (headless && frames == 0 && !driver) {
        error = "--headless needs --frames N";
        return false;
    }
    return true;
}

std::string DesktopOptions::usage()
{
    // Built from the same profile table that --size names, so the help follows any change to it.
    std::string sizes;
    int count = 0;
    const ScreenProfile* profiles = screenProfiles(count);
    for (int i = 0; i < count; ++i) {
        sizes += std::string(i ? ", " : "") + profiles[i].name + " (" + std::to_string(profiles[i].width) + "x" +
                 std::to_string(profiles[i].height) + ")";
    }
    return "  --size NAME        window size: " + sizes +
           "; default phone\n"
           "  --headless         no window: SDL's dummy driver, same picture\n"
           "  --frames N         stop after N frames (needed with --headless, unless a script ends the run)\n"
           "  --screenshot FILE  write the last frame as PNG\n";
}

// Returns 0 for a normal run, 1 when the window does not open or the application does not launch,
// and 2 for unusable options or a final screenshot that could not be written.
int runDesktop(Application& application, const DesktopOptions& options)
{
    if (std::string error; !options.check(error)) {
        log::error("desktop: %s", error.c_str());
        return 2;
    }
    if (options.headless && !std::getenv("SDL_AUDIODRIVER")) {
        // Set before SDL starts its audio, which reads the variable; a driver chosen in the
        // environment is left alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card is needed to run headless
    }
    WindowOptions windowOptions;
    windowOptions.profile = options.profile;
    windowOptions.headless = options.headless;
    windowOptions.title = options.title;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptions);
    if (!window) {
        return 1;
    }
    Director& director = Director::shared();
    director.setView(View::create(options.title, Size(float(window->pixelWidth()), float(window->pixelHeight()))));
    AudioEngine::install(std::make_unique<SdlAudioEngine>());

    int exitCode = 0;
    if (!application.applicationDidFinishLaunching()) {
        log::error("desktop: the application did not launch");
        exitCode = 1;
    }
    const FrameDriver::Screenshot screenshot = [&window](const std::string& path) {
        return writeScreenshot(*window, path);
    };
    std::vector<PlatformEvent> events;
    // A failed launch skips the loop but still goes through the teardown below.
    bool quit = exitCode != 0;
    double next = SdlWindow::monotonicSeconds();
    for (int frame = 1; !quit; ++frame) {
        events.clear();
        window->pollEvents(events);
        for (const PlatformEvent& event : events) {
            // The hook sees each event before it takes effect.
            if (options.onEvent) {
                options.onEvent(event);
            }
            deliver(event, application, quit);
        }
        const Size visible = director.getVisibleSize();
        window->setVisibleDesignSize(visible.width, visible.height);
        // The step is the same however long the last frame really took, so a run's game time
        // depends only on its number of frames.
        director.step(static_cast<float>(kTick));
        window->renderer().render(director.getDrawList());
        // The driver runs between render and present, so a screenshot it asks for shows the frame
        // just drawn.
        const bool driverDone = options.driver && !options.driver->afterFrame(screenshot);
        // Frames count from 1, so --frames 3 ends with the third. A run ended by a Quit event
        // alone is not `last` and writes no final picture.
        const bool last = (options.frames > 0 && frame >= options.frames) || driverDone;
        if (last && !options.screenshot.empty() && !writeScreenshot(*window, options.screenshot)) {
            exitCode = 2;
        }
        window->present();
        quit = quit || last;
        // Headless runs do not wait and go as fast as they can.
        if (!options.headless) {
            // The deadline moves by whole ticks instead of starting from the current time, so
            // sleep errors do not add up. A frame 10 ms late is made up by shorter waits; once
            // more than 4 ticks (about 67 ms) behind, the schedule restarts from now.
            next += kTick;
            const double now = SdlWindow::monotonicSeconds();
            if (next > now) {
                std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
            } else if (now - next > kTick * kMaxLagTicks) {
                next = now;
            }
        }
    }
    // The application is told first, while the director and audio engine still exist; the director
    // is reset before the audio engine is removed, and the window, a local, outlives them both.
    application.applicationWillTerminate();
    director.reset();
    AudioEngine::install(nullptr);
    return exitCode;
}

} // namespace zen
