/*
 * Holds one unowned pointer, null until a tuning is installed.
 */
#include "game/model/LevelTuning.h"

namespace {
const ILevelTuning* gInstalled = nullptr;
}

void LevelTuning::install(const ILevelTuning* tuning)
{
    gInstalled = tuning;
}

const ILevelTuning* LevelTuning::installed()
{
    return gInstalled;
}
