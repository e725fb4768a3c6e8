// zambora: the game on the desktop, in a window or headless, optionally driven by a script. See --help.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/zambora/FrameClock.h"
#include "app/zambora/GameOptions.h"
#include "app/zambora/ScriptDriver.h"
#include "app/zambora/ScriptGameState.h"
#include "app/zambora/ZamboraApplication.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"

namespace {

// The jitter draws from another stream of the same seed, so an animation never changes what a level hands out.
constexpr std::uint64_t kJitterStream = 0x5eed'f00d'cafe'0001ULL;

int refuse(const std::string& error)
{
    std::fprintf(stderr, "zambora: %s (see --help)\n", error.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = zen::Settings::configure(argc, argv);
    std::string error;
    std::optional<GameOptions> options = GameOptions::parse(arguments, ZAMBORA_RESOURCES, error);
    if (!options) {
        return refuse(error);
    }
    if (options->help) {
        std::fputs(GameOptions::usage().c_str(), stdout);
        return 0;
    }

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (options->script == "-") {
        script = &std::cin;
    } else if (!options->script.empty()) {
        scriptFile.open(options->script);
        if (!scriptFile) {
            return refuse("cannot read the script " + options->script);
        }
        script = &scriptFile;
    }

    if (options->seed) {
        zen::Random::installRules(std::make_unique<zen::SeededRandom>(*options->seed));
        zen::Random::installJitter(std::make_unique<zen::SeededRandom>(*options->seed, kJitterStream));
    }
    // A script moves the clock with its frames, so it gets the frame clock even without --clock.
    FrameClock* clock = nullptr;
    if (options->clockStart || script) {
        auto frameClock = std::make_unique<FrameClock>(options->clockStart ? *options->clockStart
                                                                           : zen::Clock::current().wallSeconds());
        clock = frameClock.get();
        zen::Clock::install(std::move(frameClock));
    }

    ZamboraApplication application({options->resources, options->dataDir, options->level});
    ScriptGameState game(options->seed.value_or(0));
    std::unique_ptr<ScriptDriver> driver;
    if (script) {
        driver =
            std::make_unique<ScriptDriver>(*script, std::cout, application, game, *clock, !options->desktop.headless);
        options->desktop.driver = driver.get();
    }
    if (!options->desktop.check(error)) {
        return refuse(error);
    }
    return zen::runDesktop(application, options->desktop);
}
