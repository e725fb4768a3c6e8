// The remote configuration is downloaded from the network, so no file may make its check, its saved copy, the
// lookups or the overrides of the shot and star tables read outside what the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "game/meta/RemoteDataSaver.h"

namespace {

// Global because std::atexit takes a plain function pointer, so the clean-up lambda cannot capture
// the path.
std::filesystem::path writableFolder;

// Mixes ordinary levels with a negative one, zero and the largest int, which a lookup has to
// survive without using them as an index.
constexpr int kLevels[] = {-1, 0, 1, 7, 184, 2147483647};

// Calls each getter only with the place its matching query returned, never with Nowhere. The
// values are dropped, since the reads themselves are the test. The HighScores calls take no place
// and run for each level regardless.
void readEverything(RemoteData& data)
{
    for (int level : kLevels) {
        if (const auto at = data.haveAlternateLevel(level); at != RemoteData::Nowhere) {
            data.getAlternateLevel(level, at);
        }
        if (const auto at = data.haveAlternatePoints(level); at != RemoteData::Nowhere) {
            data.getAlternatePoints(level, at);
        }
        if (const auto at = data.haveAlternateShotCount(level); at != RemoteData::Nowhere) {
            data.getAlternateShotCount(level, at);
        }
        HighScores::initialShotCount(level);
        HighScores::pointInfo(level);
        HighScores::pointsForThreeStars(level);
    }
    if (const auto at = data.haveAndroidAppVersion(); at != RemoteData::Nowhere) {
        data.getAndroidVersionNumber(at);
    }
    if (const auto at = data.haveiOSAppVersion(); at != RemoteData::Nowhere) {
        data.getiOSVersionNumber(at);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::log::setMinimumLevel(zen::LogLevel::Error);
    // The process id keeps fuzzers running side by side out of each other's saved copy.
    writableFolder = std::filesystem::temp_directory_path() / ("zambora-fuzz-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writableFolder);
    zen::FileUtils::shared().setWritablePath(writableFolder.string());
    std::atexit([] {
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving an exit handler would terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(writableFolder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    RemoteData* data = RemoteData::getInstance();
    const std::string body(reinterpret_cast<const char*>(bytes), size);
    // The order matters: save the body first, then reset the singleton, which lives on between
    // inputs, and only then read. The result of the check is ignored, so the lookups also run
    // after a refused body.
    RemoteDataSaver::checkAndSave(body, data->persistedDataFilePath());
    data->reset();
    readEverything(*data);
    return 0;
}
