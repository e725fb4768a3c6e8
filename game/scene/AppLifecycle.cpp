#include "game/scene/AppLifecycle.h"

#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/RemoteData.h"
#include "game/meta/TimedProgress.h"
#include "game/scene/GameScene.h"

void appIsActive()
{
    TimedProgress::restore();
    if (RemoteData* remote = RemoteData::getInstance()) {
        remote->fetch();
    }
    GameScene::resetSeenMoneyPlantsDialog();
    GameScene::persistedPlantsAdded();
    // The scene is built before the garden is restored: its bar shows the restored plants at once rather than
    // empty pots until the first tick.
    if (GameScene* scene = GameScene::instance()) {
        scene->getGardenHUD()->repopulate();
    }
    GameScene::resetInboxCountdownFlag();
    GameScene::grabParseUserData();
    Economy::resetPearlsSpent();
    BoostInventory::resetBoostsUsed();
}

void appIsInactive()
{
    TimedProgress::save();
}
