/*
 * Points the process-wide file search, remote data, tuning and scores at the shipped assets before
 * each test, loads single levels on request, and resets that shared state afterwards.
 */
#include "ShippedLevel.h"

#include "engine/io/FileUtils.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "game/model/BubbleGrid.h"
#include "game/model/LevelTuning.h"

namespace leveltest {

void ShippedLevels::SetUp()
{
    // A writable folder of the test's own, so no saved remote configuration of the machine takes part.
    zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
    zen::FileUtils::shared().setSearchPaths({ZEN_ASSETS_DIR});
    RemoteData::getInstance()->reset();
    ConfiguredLevelTuning::install();
    HighScores::loadData();
}

void ShippedLevels::TearDown()
{
    LevelTuning::install(nullptr);
    BubbleGrid::reset();
    HighScores::clear();
    RemoteData::getInstance()->reset();
    zen::FileUtils::shared().reset();
}

ShippedLevel ShippedLevels::load(int number) const
{
    ShippedLevel level;
    // The capture has to exist before loadLevel runs, so that the lines logged during loading can
    // be copied into the result.
    zen::testing::LogCapture capture;
    level.data.levelNumber = number;
    level.data.loadLevel(number);
    level.log = capture.lines;
    return level;
}

} // namespace leveltest
