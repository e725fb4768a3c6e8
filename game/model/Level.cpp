/*
 * Reads the highest unlocked level from its stored text and hands a level to the Android host as
 * text.
 */
#include "game/model/Level.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "game/host/AndroidHostCalls.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"

int Level::highestUnlockedLevel()
{
    // Text without leading digits, such as an empty entry, gives 0.
    return std::atoi(PersistHelper::getData(PersistKeys::kHighestUnlockedLevel).c_str());
}

void Level::sendHighestUnlockedLevelToParse(int level)
{
    zen::log::debug("Level: sending the highest unlocked level %d to the cloud", level);
    AndroidSendHighestUnlockedLevelToParseJNI(std::to_string(level).c_str());
}
