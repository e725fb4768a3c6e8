// zambora: the game on the desktop, in a window or headless, optionally driven by a script. See --help.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "app/host/DesktopServices.h"
#include "app/zambora/DataFolderLock.h"
#include "app/zambora/FrameClock.h"
#include "app/zambora/GameOptions.h"
#include "app/zambora/PlayRecorder.h"
#include "app/zambora/ScriptDriver.h"
#include "app/zambora/ScriptGameState.h"
#include "app/zambora/SeededSources.h"
#include "app/zambora/ZamboraApplication.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "game/meta/RemoteData.h"

namespace {

int refuse(const std::string& error)
{
    std::fprintf(stderr, "zambora: %s (see --help)\n", error.c_str());
    return 2;
}

// The flags as a C argument list again.
std::vector<const char*> argumentList(const char* program, const std::vector<std::string>& arguments)
{
    std::vector<const char*> list{program};
    for (const std::string& argument : arguments) {
        list.push_back(argument.c_str());
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    StoreService::Mode storeMode = StoreService::Mode::Complete;
    std::string remoteDataFile;
    const std::vector<std::string> given = DesktopServices::takeRemoteDataFile(
        DesktopServices::takeStoreMode(std::vector<std::string>(argv + 1, argv + argc), storeMode), remoteDataFile);
    const std::vector<const char*> flags = argumentList(argv[0], given);
    const int flagCount = static_cast<int>(flags.size());
    const std::vector<std::string> arguments = zen::Settings::configure(flagCount, flags.data());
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

    // A recorded play replays only with the same seed and clock: pick them now when they are not given.
    const bool recording = !options->record.empty();
    if (recording && !options->seed) {
        options->seed = std::random_device()();
    }
    if (recording && !options->clockStart) {
        options->clockStart = zen::Clock::current().wallSeconds();
    }
    std::ofstream recordFile;
    std::unique_ptr<PlayRecorder> recorder;
    if (recording) {
        recordFile.open(options->record);
        if (!recordFile) {
            return refuse("cannot write the recording " + options->record);
        }
    }

    if (options->seed) {
        seedRandomSources(*options->seed);
    }
    // A script moves the clock with its frames, so it gets the frame clock even without --clock.
    FrameClock* clock = nullptr;
    if (options->clockStart || script) {
        auto frameClock = std::make_unique<FrameClock>(options->clockStart ? *options->clockStart
                                                                           : zen::Clock::current().wallSeconds());
        clock = frameClock.get();
        zen::Clock::install(std::move(frameClock));
    }

    // The host's partners run beside the game, with their files in the data folder; the settings they give
    // (the coupon endpoint, the remote-data bucket) yield to the player's own settings file, environment and flags.
    // Absolute from here on: the file utilities take a relative path for a resource name.
    if (!options->dataDir.empty()) {
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(options->dataDir, failed);
        if (failed) {
            return refuse("cannot use the data folder " + options->dataDir + ": " + failed.message());
        }
        options->dataDir = absolute.lexically_normal().string();
    }
    const std::string dataDir = options->dataDir.empty() ? zen::FileUtils::shared().writablePath() : options->dataDir;
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    DataFolderLock folderLock;
    if (!folderLock.acquire(dataDir, error)) {
        std::fprintf(stderr, "zambora: %s\n", error.c_str());
        return 1;
    }
    if (remoteDataFile.empty()) {
        remoteDataFile = (std::filesystem::path(options->resources) / "ConfigData" / RemoteData::kFileName).string();
    }
    DesktopServices services(
        {dataDir, (std::filesystem::path(options->resources) / "Friends").string(), storeMode, {}, remoteDataFile});
    // The store runs with the host whatever became of the others.
    if (services.start()) {
        // The flag texts must outlive the pointers that argumentList hands out.
        const std::vector<std::string> serviceArguments = services.settingsArguments();
        const std::vector<const char*> serviceFlags = argumentList(argv[0], serviceArguments);
        zen::Settings::applyProgramDefaults(static_cast<int>(serviceFlags.size()), serviceFlags.data());
    }

    ZamboraApplication application({options->resources, options->dataDir, options->level, &services});
    ScriptGameState game(options->seed.value_or(0));
    std::unique_ptr<ScriptDriver> driver;
    if (script) {
        driver =
            std::make_unique<ScriptDriver>(*script, std::cout, application, game, *clock, !options->desktop.headless);
        options->desktop.driver = driver.get();
    }
    if (recording) {
        std::string flags = std::string("--size ") + options->desktop.profile.name + " --level " +
                            std::to_string(options->level) + " --seed " + std::to_string(*options->seed) + " --clock " +
                            std::to_string(*options->clockStart);
        if (!options->dataDir.empty()) {
            flags += " --data-dir " + options->dataDir;
        }
        recorder = std::make_unique<PlayRecorder>(recordFile, flags);
        options->desktop.driver = recorder.get();
        options->desktop.onEvent = [&recorder](const zen::PlatformEvent& event) { recorder->record(event); };
    }
    if (!options->desktop.check(error)) {
        return refuse(error);
    }
    return zen::runDesktop(application, options->desktop);
}
