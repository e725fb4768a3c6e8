/*
 * Sets up the shared resource state of a tool's process and then builds single levels on top of
 * it. useResources has to succeed before playableLevel is called, because levels load from the
 * resources it selects.
 */
#include "GameLevels.h"

#include <filesystem>
#include <iostream>

#include "engine/io/FileUtils.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/HighScores.h"

namespace GameLevels {

bool useResources(const std::string& folder, const std::string& tool)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(absolute, error)) {
        std::cerr << tool << ": " << folder << " is not a folder\n";
        return false;
    }
    // The search path is set before the two loads below, which read their data through it.
    zen::FileUtils::shared().setSearchPaths({absolute.string()});
    ConfiguredLevelTuning::install();
    HighScores::loadData();
    return true;
}

std::optional<Level::LevelData> playableLevel(int number, const std::string& tool)
{
    Level::LevelData level;
    level.levelNumber = number;
    level.loadLevel(number);
    if (!level.isPlayable()) {
        std::cerr << tool << ": level " << number << " is not playable from the resources\n";
        return std::nullopt;
    }
    return level;
}

} // namespace GameLevels
