/*
 * Pairs the saving done on leaving with the restoring done on return, and resets what counts per
 * activation.
 */
#include "game/scene/AppLifecycle.h"

#include <string>

#include "engine/base/Clock.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/RemoteData.h"
#include "game/scene/GameScene.h"

void appIsActive()
{
    EnergyTimer::setup();
    // Loaded before persistedPlantsAdded is called on the scene below.
    MoneyPlants::loadPersistedPlants();
    // The fetch is skipped when there is no remote data instance.
    if (RemoteData* remote = RemoteData::getInstance()) {
        remote->fetch();
    }
    GameScene::resetSeenMoneyPlantsDialog();
    GameScene::persistedPlantsAdded();
    GameScene::resetInboxCountdownFlag();
    GameScene::grabParseUserData();
    Economy::resetPearlsSpent();
    BoostInventory::resetBoostsUsed();
}

void appIsInactive()
{
    EnergyTimer::persist();
    MoneyPlants::persistPlants();
    // Stored as decimal text of the wall clock's seconds, after the timer and the plants.
    persistAppCloseTime();
}

void persistAppCloseTime()
{
    PersistHelper::persistData(PersistKeys::kAppCloseTime, std::to_string(zen::Clock::current().wallSeconds()));
}
