/*
 * The stored rating works as a flag: any text counts as rated, and while there is none, each win
 * of the prompt level asks the host again.
 */
#include "game/social/AppRating.h"

#include "game/base/AndroidHostCalls.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"

bool AppRating::showRatePromptAfterWinning(int level)
{
    if (level != kPromptLevel || userHasRatedApp()) {
        return false;
    }
    AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it");
    return true;
}

void AppRating::userRatedApp()
{
    PersistHelper::persistData(PersistKeys::kUserRatedApp, PersistKeys::kUserRatedAppValue);
}

bool AppRating::userHasRatedApp()
{
    return !PersistHelper::getData(PersistKeys::kUserRatedApp).empty();
}
