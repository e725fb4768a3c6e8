// The game scene's level flows: starting, the boost choice, the first shot, winning, the continue offer, losing,
// the dialogs after a level, leaving, restarting and the back key.
#include <algorithm>

#include "engine/action/Actions.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/base/HostBridge.h"
#include "game/base/IHostBridge.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/HighScores.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/ProgressTransaction.h"
#include "game/model/PointsTracker.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/Candy.h"
#include "game/play/DivizeFalls.h"
#include "game/play/ShotLayer.h"
#include "game/play/Tutorials.h"
#include "game/scene/GameScene.h"
#include "game/social/FlurryHelper.h"
#include "game/ui/PowerUpUnlockedDialog.h"

namespace {

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

FlurryHelper::Parameters levelParameters(int level)
{
    return {{"level number", std::to_string(level)}};
}

} // namespace

// --- Starting a level ----------------------------------------------------------------------------------------

void GameScene::playLevel(int level)
{
    // Out-of-range numbers are pulled to the nearest level, so 0 starts level 1 and a number past
    // the end starts the last one.
    currentLevel = std::clamp(level, 1, Level::kLastLevel);
    play();
}

void GameScene::play()
{
    Level::LevelData data;
    data.levelNumber = currentLevel;
    data.loadLevel(currentLevel);
    if (!data.canEnd()) {
        // Reached without the map (the next level, a restart, --level): back to it, never a level without end.
        hide();
        // Has to follow hide, which dismisses the dialogs that are up and would take this one with
        // them.
        showLevelNotLoadedDialog();
        return;
    }
    BubbleAudioPlayer::stopBackgroundMusic();
    BubbleAudioPlayer::startBackgroundMusic(currentLevel);
    resetGame(data);
    // A fade still running is stopped first so that two don't work on the opacity together. The
    // layer is then set fully opaque and cleared gradually, uncovering the level that resetGame
    // has just built.
    fadeLayer->stopActionByTag(kFadeTag);
    fadeLayer->setOpacity(255);
    zen::Ref<zen::Action> fade = zen::FadeTo::create(kFadeSeconds, 0);
    fade->setTag(kFadeTag);
    fadeLayer->runAction(fade);
}

void GameScene::resetGame(const Level::LevelData& data)
{
    loadAds();
    // Nothing the level before left waiting may run in this one.
    cancelLevelSteps();
    containerLayer->stopActionByTag(kPanTag);
    // Stopping a pan by its tag also drops the callback at its end, the one that would have
    // cleared this flag.
    currentlyPanning = false;
    // These three describe one attempt: whether a life was paid, whether the attempt was counted,
    // and whether the boosts were chosen. Left over from the last level, attemptCounted would make
    // the next one free.
    energyTaken = false;
    attemptCounted = false;
    levelStarted = false;
    dialogsChanged();
    currentLevel = data.levelNumber;
    // Read before play begins, so that a score made in this run can't pass for an earlier win when
    // gameNowInWinningState decides on the first-win gifts.
    wonBefore = Level::highScoreForLevel(currentLevel) > 0;

    addBackground(currentLevel);
    containerLayer->setPosition(containerRestingPosition());
    // A level started without leaving the last one (the first run's jump, a designer's --level) keeps none of
    // its tutorial.
    containerLayer->stopTutorials();
    containerLayer->resetContainer(data, levelFailCounts[currentLevel]);
    gardenHUD->hide();
    economyHUD->hide();

    // Boosts picked for an attempt that never reached its first shot are still pending. Dropping
    // them here means they aren't charged to this one.
    BoostInventory::clearPendingBoosts();
    PointsTracker::reset();
    starMeter->reset(currentLevel);
    // Until level 2 is unlocked there is no boost choice: the level starts immediately with an
    // empty selection, through the same method that takes a real one.
    if (Level::levelIsUnlocked(2)) {
        ChooseBoostsDialog* dialog =
            doingBoostFishOnChooseBoostsTest ? twoLineChooseBoostsDialog.get() : chooseBoostsDialog.get();
        dialog->layoutDialog(currentLevel);
        dialog->presentDialog();
    } else {
        userSelectedBoosts({});
    }
    // With the boost dialog up this hides the pan button, since setPanButtonVisibility refuses
    // while a dialog is shown.
    setPanButtonVisibility();
    // The first run starts without a dialog, so no dismissal brings the buttons back.
    if (!BubbleDialog::dialogIsUp()) {
        showHideButtons(true);
    }
}

// Expendable boosts are only noted as pending, and countAttempt charges them with the first shot,
// so leaving before it costs nothing. ExtraAmmo, when not expendable, is charged here. Other types
// are applied without touching the inventory.
void GameScene::userSelectedBoosts(std::vector<BubbleGrid::BubbleType> types)
{
    for (BubbleGrid::BubbleType type : types) {
        if (BoostInventory::expendableBoost(type)) {
            BoostInventory::addPendingBoost(type);
        } else if (type == BubbleGrid::ExtraAmmo) {
            BoostInventory::userUsedBoost(type);
        }
    }
    levelStarted = true;
    containerLayer->useBoosts(types, doingInLevelAimLinesTutorialTest, doingInLevelRainbowFishTutorialTest);
    containerLayer->setLevelStarted(true);
    Tutorials::reset();
    // The tutorials ride on the level's layer: they come once it rests where the player shoots from.
    openLevelFromItsTop([this] {
        containerLayer->showTutorial(currentLevel, doingInLevelAimLinesTutorialTest,
                                     doingInLevelRainbowFishTutorialTest);
    });
}

// On levels up to kLastLifeLevel the last life isn't taken. With two lives the count still drops
// to one, and from then on attempts at these levels are free.
bool GameScene::skipEnergyDecrement() const
{
    return currentLevel <= kLastLifeLevel && Economy::getEnergyCount() == 1;
}

void GameScene::firstShotCompleted()
{
    countAttempt();
}

// Reached from the first shot and again from the win, whichever is reported first. The flag lets
// it act once per attempt. The life, the pending boosts and the attempt are booked in one
// transaction, so they are committed together.
void GameScene::countAttempt()
{
    if (attemptCounted) {
        return;
    }
    attemptCounted = true;
    ProgressTransaction transaction;
    if (!skipEnergyDecrement()) {
        // Stays false when the last life is spared. The pause dialog's quit and restart then skip
        // their warnings, as nothing would be lost.
        energyTaken = true;
        Economy::decrementEnergyCount(1);
    }
    BoostInventory::usePendingBoosts();
    Level::userAttemptedLevel(currentLevel);
    transaction.commit();
}

void GameScene::useBoost(BubbleGrid::BubbleType type)
{
    containerLayer->useBoosts({type}, doingInLevelAimLinesTutorialTest, doingInLevelRainbowFishTutorialTest);
    if (!BoostInventory::expendableBoost(type)) {
        return;
    }
    // Before the first shot the boost waits for countAttempt like those chosen at the start. After
    // it the pending ones have already been settled, so the boost has to be charged on the spot.
    if (!containerLayer->firstShotTaken()) {
        BoostInventory::addPendingBoost(type);
    } else {
        BoostInventory::userUsedBoost(type);
    }
}

// --- Winning and losing --------------------------------------------------------------------------------------

void GameScene::queueMoneyPlant(const Economy::Rewards& rewards, int level)
{
    const auto plantId = rewards.find(kRewardsKeyMoneyPlantID);
    if (plantId == rewards.end()) {
        return;
    }
    const MoneyPlants::MoneyPlant plant = MoneyPlants::getMoneyPlantByID(plantId->second);
    // The dialog introduces plants, so it is limited to the early levels, and the flag is set when
    // the record is queued rather than when it is shown. A plant without coins queues nothing.
    if (plant.coins > 0 && level <= kMoneyPlantDialogLevels && !seenMoneyPlantsDialog) {
        seenMoneyPlantsDialog = true;
        waitingDialogs.push_back({MoneyPlant, level, rewards});
    }
}

void GameScene::gameNowInWinningState()
{
    const int level = currentLevel;
    levelFailCounts[level] = 0;
    containerLayer->setLevelActive(false);
    pauseButton->setVisible(false);
    // A continue offer scheduled by levelPotentiallyFailed must not open over a won level. This
    // has to stay ahead of the runLevelStep calls below, or it would cancel them as well.
    cancelLevelSteps();
    // A first shot that wins is reported after the win: its life goes before the win gives one back, or the
    // give-back would be capped away.
    countAttempt();
    FlurryHelper::submitEvent("level was completed", levelParameters(level));

    const int stars = HighScores::getStarCount(level, PointsTracker::currentCount());
    Economy::Rewards rewards = Economy::levelCompleted(level, stars, doingMoneyPlantsLaterTest);
    if (stars == 3) {
        FlurryHelper::submitEvent("three stars earned", levelParameters(level));
    } else if (stars == 0) {
        FlurryHelper::submitEvent("zero stars earned", levelParameters(level));
    }

    // Only the first win of a level unlocks its boost: judged by the level's own record, not by the highest
    // unlocked level, which a coupon or the cloud may have raised past it.
    if (!wonBefore) {
        const int unlocked = Economy::boostTypeUnlockedFromCompletingLevel(level);
        // AnyOccupied is the answer for a level that unlocks no boost. Otherwise the type goes
        // into the rewards before they are copied, so both the unlock record and the
        // level-complete record carry it.
        if (unlocked != BubbleGrid::AnyOccupied) {
            rewards[kRewardsKeyBoostTypeUnlocked] = unlocked;
            waitingDialogs.push_back({PowerUpUnlocked, level, rewards});
            BoostInventory::giftPowerUps(static_cast<BubbleGrid::BubbleType>(unlocked));
        }
        FlurryHelper::submitEvent("level was completed (first time)", levelParameters(level));
        // A second report of a win in the same run then finds the level already won and gives no
        // second gift.
        wonBefore = true;
    }
    queueMoneyPlant(rewards, level);
    // Queued last on purpose: showWaitingDialog takes records from the front, so a new boost and
    // then a money plant are announced before the level's result.
    waitingDialogs.push_back({LevelComplete, level, rewards});

    Level::unlockLevelAfter(level);
    LevelSelectNode::setNeedsUpdate();

    runLevelStep(kWaitingDialogDelay, [this] { showWaitingDialogWhenSettled(kSettleWaitLimit); });
    runLevelStep(kWinMusicDelay, [this] { startLevelWinMusic(); });
    showRatePrompt();
}

bool GameScene::isLevelSettling() const
{
    // Falls run at the fall layer, candied falls at 0 beside the grid, points and the bonus at the label layer,
    // where the shot count stands for good.
    const zen::Node* grid = containerLayer->getBubblesNode();
    const zen::Node* count = containerLayer->getShotLayer()->getCountLabel();
    for (const zen::Ref<zen::Node>& child : containerLayer->getChildren()) {
        const int z = child->getLocalZOrder();
        // The grid and the shot count are permanent children on layers that falls and points also
        // use. Without their exemptions the level would seem to be settling for good.
        if (z == ContainerLayer::FallZ || (z == ContainerLayer::LabelZ && child.get() != count) ||
            (z == DivizeFalls::kCandiedZOrder && child.get() != grid)) {
            return true;
        }
    }
    const auto& candies = containerLayer->getCandies();
    return std::any_of(candies.begin(), candies.end(), [](const zen::Ref<Candy>& c) { return c->isWaitingToDance(); });
}

// Asks again every kSettleCheckSeconds, handing on what is left of its patience. With a patience
// of 1 and checks 0.25 apart it waits at most four times, then shows the dialog even if something
// still moves. Each wait is a level step, so cancelLevelSteps ends the chain.
void GameScene::showWaitingDialogWhenSettled(float patience)
{
    if (patience > 0 && isLevelSettling()) {
        runLevelStep(kSettleCheckSeconds,
                     [this, patience] { showWaitingDialogWhenSettled(patience - kSettleCheckSeconds); });
        return;
    }
    showWaitingDialog();
}

void GameScene::startLevelWinMusic()
{
    BubbleAudioPlayer::stopBackgroundMusic();
    BubbleAudioPlayer::startBackgroundMusic(BubbleAudioPlayer::DivizeWin);
}

// The offer is delayed as a level step, so a win or an exit in the meantime cancels it.
void GameScene::levelPotentiallyFailed()
{
    containerLayer->levelPotentiallyFailed();
    runLevelStep(kContinueOfferDelay, [this] { showContinueDialog(); });
}

void GameScene::showContinueDialog()
{
    continueDialog->setModifiedBoostCostsVariation(static_cast<ModifiedBoostCosts>(modifiedBoostCostsVariation));
    continueDialog->layoutDialog(currentLevel);
    continueDialog->presentDialog();
}

void GameScene::userContinuedFromContinueDialog()
{
    containerLayer->userContinuedFromContinueDialog();
    containerLayer->addFish(Economy::additionalFishForContinue(currentLevel));
}

// The final loss. The raised fail count is passed to the container when this level is next reset.
// A money plant is queued ahead of the failure dialog, and unlike after a win the first dialog
// opens at once, without waiting for the level to settle.
void GameScene::didNotContinueFromContinueDialog()
{
    const int level = currentLevel;
    containerLayer->setLevelActive(false);
    levelFailCounts[level] += 1;
    cancelLevelSteps();
    FlurryHelper::submitEvent("level was failed", levelParameters(level));
    const Economy::Rewards rewards = Economy::levelFailed(level, doingMoneyPlantsLaterTest);
    queueMoneyPlant(rewards, level);
    waitingDialogs.push_back({LevelFailed, level, rewards});
    showWaitingDialog();
    showAds();
}

void GameScene::showWaitingDialog()
{
    if (waitingDialogs.empty()) {
        return;
    }
    // Copied and removed before it is shown, because the reference would dangle after the erase
    // and the SendMoves case calls this method again. One record is shown per call, and an empty
    // queue does nothing.
    const WaitingDialog next = waitingDialogs.front();
    waitingDialogs.erase(waitingDialogs.begin());
    switch (next.type) {
    case LevelComplete:
        levelCompleteDialog->setRewards(next.rewards);
        levelCompleteDialog->layoutDialog(next.levelNumber);
        levelCompleteDialog->presentDialog();
        break;
    case LevelFailed:
        levelFailedDialog->setRewards(next.rewards);
        levelFailedDialog->layoutDialog(next.levelNumber);
        levelFailedDialog->presentDialog();
        break;
    case MoneyPlant: {
        const auto id = next.rewards.find(kRewardsKeyMoneyPlantID);
        moneyPlantDialog->setMoneyPlant(MoneyPlants::getMoneyPlantByID(id == next.rewards.end() ? 0 : id->second));
        moneyPlantDialog->setDisplayedFromGardenHUD(false);
        moneyPlantDialog->layoutDialog(next.levelNumber);
        moneyPlantDialog->presentDialog();
        break;
    }
    case PowerUpUnlocked: {
        const auto type = next.rewards.find(kRewardsKeyBoostTypeUnlocked);
        // Built for each unlock, unlike the other dialogs here, which are members of the scene and
        // are reused. It therefore has to be parked in the scene before it can be presented.
        zen::Ref<PowerUpUnlockedDialog> dialog = PowerUpUnlockedDialog::create();
        dialog->setType(static_cast<BubbleGrid::BubbleType>(type == next.rewards.end() ? 0 : type->second));
        dialog->layoutDialog(next.levelNumber);
        park(dialog.get(), LevelDialogZ);
        // Raised by 7.6 percent of the screen height from where it was parked: 76 units on a
        // screen 1000 high.
        dialog->setPositionY(dialog->getPositionY() + 0.076f * visibleSize().height);
        dialog->presentDialog();
        break;
    }
    case Inbox: showInboxDialog(); break;
    case SendMoves:
        // The host's prompt is no dialog of ours: no dismissal follows it, so the queue goes on at once. A record
        // queued before the prompt was shown some other way today is stale and dropped.
        if (shouldShowSendMovesDialog()) {
            showSendMovesDialog();
        }
        if (!BubbleDialog::dialogIsUp()) {
            showWaitingDialog();
        }
        break;
    }
}

// --- Leaving and restarting ----------------------------------------------------------------------------------

void GameScene::showLevelSelectNode()
{
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::ExitLevel);
    hide();
}

// Stops the level's pending steps first, so none can open a dialog after the dismissal below. The
// map is shown from the fade's callback, not directly, so code right after hide must not expect it
// to be up.
void GameScene::hide()
{
    cancelLevelSteps();
    containerLayer->setLevelActive(false);
    BubbleAudioPlayer::stopBackgroundMusic();
    BubbleDialog::dismissAllDialogs();
    dialogsChanged();
    showHideButtons(false);
    containerLayer->stopTutorials();
    containerLayer->removeCandies();
    fadeIn([this] { levelSelectNode->show(); });
}

// Tears the level down much as hide does, but fades into play instead of the map. It doesn't check
// the lives itself: attemptToRestartLevel does that before calling it.
void GameScene::restart()
{
    cancelLevelSteps();
    containerLayer->setLevelActive(false);
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::RestartLevel);
    BubbleDialog::dismissAllDialogs();
    dialogsChanged();
    containerLayer->stopTutorials();
    fadeIn([this] { play(); });
}

void GameScene::attemptToRestartLevel()
{
    if (Economy::getEnergyCount() > 0) {
        restart();
    } else {
        showMoreEnergyDialog(kNoEnergyTitle);
    }
}

void GameScene::tapLevelCompleteDialogNextButton()
{
    // A start like every other: no lives, no level.
    if (Economy::getEnergyCount() <= 0) {
        showMoreEnergyDialog(kNoEnergyTitle);
        return;
    }
    // Past the last level there is no next one: back to the map, which ends there, with the news.
    if (currentLevel >= Level::kLastLevel) {
        showLevelSelectNode();
        showNotice(kMoreLevelsSoonText);
        return;
    }
    cancelLevelSteps();
    BubbleDialog::dismissAllDialogs();
    dialogsChanged();
    // The level number changes only in playNextLevel, at the fade's callback. Until then
    // currentLevel is still the level just won.
    fadeIn([this] { playNextLevel(); });
}

void GameScene::playNextLevel()
{
    currentLevel = std::min(currentLevel + 1, Level::kLastLevel);
    play();
}

// --- Buttons and the back key --------------------------------------------------------------------------------

void GameScene::showHideButtons(bool visible)
{
    // A scene whose map doesn't exist yet counts as being in a level. The pause button also needs
    // a level in play, while the counters need only that the map is down.
    const bool inLevel = !levelSelectNode || !levelSelectNode->isUp();
    pauseButton->setVisible(visible && isLevelInPlay());
    levelCounters->setVisible(visible && inLevel);
    if (visible && inLevel) {
        setPanButtonVisibility();
    } else {
        panButton->setVisible(false);
    }
}

void GameScene::showPanButton()
{
    panButton->setVisible(true);
}

void GameScene::setPanButtonVisibility()
{
    // The button makes sense only when part of the level lies off the screen: a visible height of
    // 480 against a pan height of 1000 gives -520 and shows it, equal heights don't.
    panButton->setVisible(visibleSize().height - containerLayer->panHeight() < 0 && !BubbleDialog::dialogIsUp());
}

void GameScene::tapPauseButton()
{
    if (!isLevelInPlay() || BubbleDialog::dialogIsUp()) {
        return;
    }
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::Pause);
    presentPauseDialog();
}

void GameScene::presentPauseDialog()
{
    pauseDialog->setFishLeft(containerLayer->getRemainingShotCount());
    pauseDialog->layoutDialog(currentLevel);
    pauseDialog->presentDialog();
}

void GameScene::tapQuitOnPause()
{
    // Warns only when quitting would waste a life already paid. Before the first shot, or when the
    // last life was spared, it goes straight to the map. Restarting follows the same test.
    if (containerLayer->firstShotTaken() && energyTaken) {
        quitLevelDialog->presentDialog();
    } else {
        showLevelSelectNode();
    }
}

void GameScene::tapRestartOnPause()
{
    if (containerLayer->firstShotTaken() && energyTaken) {
        restartLevelDialog->presentDialog();
    } else {
        attemptToRestartLevel();
    }
}

// The key goes to the first taker: a running fade swallows it, then the top dialog, then the map,
// which passes it to the host if one is installed, and last a level in play, which pauses.
void GameScene::tapBackKey()
{
    if (isFading()) {
        return;
    }
    if (BubbleDialog* top = BubbleDialog::topDialog()) {
        top->tapBack();
        return;
    }
    if (levelSelectNode->isUp()) {
        if (IHostBridge* host = HostBridge::installed()) {
            host->tapBackButton();
        }
        return;
    }
    if (isLevelInPlay()) {
        tapPauseButton();
    }
}
